#pragma once

#include <memory>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/WorldService.h"

namespace pa {

class Log;
class NullAudioBackend;

// The world's sound service: audio sources play through it. It owns one back end (SDL2_mixer
// or the recording null back end), applies the master, music and effects volumes, and keeps
// one music stream: a music source that starts stops the music that was playing.
//
// Add it to a world with world.AddService(AudioSystem::CreateNull()) (tests, headless runs) or
// AudioSystem::CreateForDevice(log) (windowed runs). Without the service, sources play nothing.
class AudioSystem : public WorldService {
public:
    // Plays through `backend`, which it owns.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // On the null back end, which plays nothing and records what would have played.
    static std::unique_ptr<AudioSystem> CreateNull();
    // Opens the sound device. When none opens, retries on SDL's "dummy" driver (silent, real
    // timing), and failing that runs on the null back end; either way it logs one line.
    static std::unique_ptr<AudioSystem> CreateForDevice(Log& log, const MixerOptions& options = {});

    // The back end it plays through.
    AudioBackend& backend() { return *backend_; }
    // The null back end's records, or null when sound goes to a device.
    NullAudioBackend* null() const { return null_; }

    // Volumes, each 0..1 (a number outside is clamped; a non-finite one is refused with
    // std::invalid_argument). A sound's volume is source volume x its bus's volume x master.
    void SetMasterVolume(float volume);
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    float masterVolume() const { return master_; }
    float musicVolume() const { return music_; }
    float effectsVolume() const { return effects_; }

    // Pauses every sound (the app went to the background) and resumes it.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Used by AudioSource. `volume` is the source's own (volume x one-shot scale).
    VoiceId Start(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop, AudioBus bus,
                  VoiceRequest::Kind kind, AudioSource* source);
    // Stops `voice`; a voice that ended or was never started is no error.
    void Stop(VoiceId voice);
    // Whether `voice` still sounds.
    bool IsPlaying(VoiceId voice) const;
    // Sets the source's own volume of a playing voice (the bus and master still apply).
    void SetSourceVolume(VoiceId voice, float volume);
    // Stops the voices that `source` started (its clip and its one-shots).
    void StopVoicesOf(const AudioSource& source);
    // Stops every voice.
    void StopAll();
    // The music bus's voice last started, while it plays; 0 for none.
    VoiceId musicVoice() const { return musicVoice_; }

    void BeginFrame(World& world) override;
    void EndFrame(World& world) override;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;  // kept alive while it sounds
        AudioBus bus = AudioBus::Effects;
        float sourceVolume = 1;
        const AudioSource* source = nullptr;  // identity only, never dereferenced
    };
    float FinalVolume(const Voice& v) const;
    void ApplyVolumes();

    std::unique_ptr<AudioBackend> backend_;
    NullAudioBackend* null_ = nullptr;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    VoiceId musicVoice_ = 0;
    float master_ = 1, music_ = 1, effects_ = 1;
    bool paused_ = false;
};

}  // namespace pa
