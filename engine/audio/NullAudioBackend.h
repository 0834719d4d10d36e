#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace pa {

// One thing the null back end was asked to do, for tests to read back.
struct AudioRecord {
    enum class Action { Play, OneShot, Stop };
    Action action = Action::Play;
    std::string clip;        // asset path of the clip
    std::string sourceName;  // name of the source's scene object
    Ref<AudioSource> source;
    AudioBus bus = AudioBus::Effects;
    float volume = 1;  // final volume (source x bus x master); 0 for a stop
    bool loop = false;
    double time = 0;  // scaled game time of the frame
    long long frame = 0;
};

// Plays nothing and records what it was asked to do. A voice counts as playing until its
// clip's length (divided by its pitch) has passed on the frame clock, unscaled as a real
// device's would be: sound goes on when the game's time scale is 0, and stops only while the
// app pauses it.
class NullAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    void BeginFrame(const Time& time, bool paused) override;
    void Start(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(bool paused) override { paused_ = paused; }

    // A headless run may last hours, so only recent history is kept: once the records reach
    // twice RecordLimit, the older half goes. At least the last RecordLimit are always there.
    static constexpr size_t RecordLimit = 1024;

    const std::vector<AudioRecord>& records() const { return records_; }
    void ClearRecords() { records_.clear(); }
    // Asset paths of the clips started (played or one-shot) in the kept records, in order.
    std::vector<std::string> ClipsStarted() const;
    // How many voices are sounding now.
    int PlayingCount() const;
    float VolumeOf(VoiceId voice) const;

private:
    void Record(AudioRecord record);

    struct Voice {
        double start = 0;
        double duration = 0;
        bool loop = false;
        float volume = 1;
        AudioRecord started;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<AudioRecord> records_;
    double clock_ = 0;
    double gameTime_ = 0;
    long long frame_ = 0;
    bool paused_ = false;
};

}  // namespace pa
