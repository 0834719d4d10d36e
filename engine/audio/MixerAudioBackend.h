#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixLevels.h"
#include "engine/audio/MusicStream.h"
#include "engine/audio/PeakLimiter.h"

struct Mix_Chunk;

namespace pa {

struct MixerOptions {
    std::string driver;  // SDL audio driver ("dummy", "disk"); empty: SDL's own choice
    std::string device;  // device name; for the disk driver, the file it writes
    int frequency = 44100;
    int channels = 2;
    int bufferFrames = 1024;
    int mixChannels = 32;  // one-shots and sources sounding at once, music aside
    MixLevels levels;
    bool limiter = true;  // the peak limiter on the finished mix
};

// Plays through SDL2_mixer. Music goes through SDL_mixer's music hook as a MusicStream, read
// and converted a piece at a time on the audio thread; one-shots and sources take the mixing
// channels, and when all are busy the oldest sound gives way. Their clips are converted to
// the device's format on first play and kept until the clip is gone.
// Each bus goes in at its MixLevels share, and the finished mix passes a PeakLimiter on the
// audio thread, so nothing clips however many sounds overlap.
// Only one can be open at a time (SDL_mixer is one device per process).
class MixerAudioBackend : public AudioBackend {
public:
    // Throws std::runtime_error with SDL's reason when no device opens.
    static std::unique_ptr<MixerAudioBackend> Open(const MixerOptions& options = {});
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    const char* name() const override { return "SDL2_mixer"; }
    const std::string& driver() const { return driver_; }
    int deviceFrequency() const { return frequency_; }
    int deviceChannels() const { return channels_; }

    void BeginFrame(const Time& time, bool paused) override;
    void Start(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(bool paused) override;
    void Collect() override;

    // Channels sounding now, music included.
    int PlayingChannelCount() const;
    // The asset path of the track the music stream plays or waits for (its file on its way);
    // empty when no music plays.
    const std::string& musicTrack() const { return musicTrack_; }
    bool musicWaiting() const { return waitingMusic_.has_value(); }

private:
    MixerAudioBackend() = default;
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        std::vector<unsigned char> buffer;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch);
    void FreeConverted(Converted& c);
    int ChannelOf(VoiceId voice) const;
    int ChannelVolume(int channel, float volume) const;
    void StartMusic(const VoiceRequest& request);
    void StopMusic();
    bool MusicPlaying() const;
    static void LimitMix(void* self, unsigned char* stream, int bytes);
    static void MixMusic(void* self, unsigned char* stream, int bytes);

    std::string driver_;
    int frequency_ = 0;
    unsigned short format_ = 0;
    int channels_ = 0;
    int channelCount_ = 0;
    std::vector<VoiceId> channelOwner_;  // which voice each channel plays
    std::vector<AudioBus> channelBus_;
    MixLevels levels_;
    std::unique_ptr<PeakLimiter> limiter_;  // touched only on the audio thread once open
    std::unordered_map<VoiceId, int> voiceChannel_;
    // Keyed by clip and the rate it is resampled from (pitch changes the rate).
    std::map<std::pair<const AudioClip*, int>, Converted> converted_;

    // The music: swapped under the lock, read by the audio thread under it.
    mutable std::mutex musicLock_;
    std::unique_ptr<MusicStream> music_;
    std::vector<unsigned char> musicPiece_;  // audio thread only
    VoiceId musicVoice_ = 0;
    // A track whose file is still on its way (AudioClip::Arriving): it counts as playing and
    // starts in the first frame its file is here.
    std::optional<VoiceRequest> waitingMusic_;
    std::string musicTrack_;
    std::atomic<int> musicVolume_{0};
    std::atomic<bool> musicPaused_{false};
};

}  // namespace pa
