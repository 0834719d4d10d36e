#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace pa {

class AudioSource;
struct Time;

// Names one playing sound from its start to its end; 0 is none.
using VoiceId = std::uint64_t;

enum class AudioBus { Effects, Music };

// What an audio source asks to be played. `volume` is final: source volume times the bus and
// master volumes.
struct VoiceRequest {
    enum class Kind { Play, OneShot };
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
    Kind kind = Kind::Play;
    Ref<AudioSource> source;
    std::string sourceName;
};

// Where sounds go: SDL2_mixer on a device, or nowhere (recorded) when headless. The system
// keeps at most one music voice: it stops the previous one before it starts the next.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Called once a frame before anything plays: the game's clocks, and whether the app paused
    // all sound (window in the background).
    virtual void BeginFrame(const Time& /*time*/, bool /*paused*/) {}
    virtual void Start(const VoiceRequest& request) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
    // Frees what belongs to clips that are gone; called at the end of each frame.
    virtual void Collect() {}
};

}  // namespace pa
