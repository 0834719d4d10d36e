/*
 * Voices are simulated against a clock that BeginFrame advances, and each start or audible stop is
 * written to a history. Start stores a voice with its start time and duration, and the other calls
 * compare those with the clock, so BeginFrame has to run every frame for sounds to end.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace pa {

void NullAudioBackend::BeginFrame(const Time& time, bool paused) {
    paused_ = paused;
    // Time stands still while paused, so a voice keeps its remaining length.
    if (!paused_) clock_ += time.unscaledDeltaTime;
    gameTime_ = time.time;
    frame_ = time.frameCount;
    // Voices that have ended are forgotten, so a long headless run does not accumulate them.
    std::erase_if(voices_, [this](const auto& entry) {
        const Voice& v = entry.second;
        return !v.loop && clock_ - v.start >= v.duration;
    });
}

void NullAudioBackend::Start(const VoiceRequest& request) {
    AudioRecord record;
    record.action = request.kind == VoiceRequest::Kind::OneShot ? AudioRecord::Action::OneShot
                                                                : AudioRecord::Action::Play;
    record.clip = request.clip ? request.clip->path : std::string();
    record.sourceName = request.sourceName;
    record.source = request.source;
    record.bus = request.bus;
    record.volume = request.volume;
    record.loop = request.loop;
    record.time = gameTime_;
    record.frame = frame_;
    // Passes a copy, because the record is moved into the voice below.
    Record(record);

    Voice voice;
    voice.start = clock_;
    const float pitch = request.pitch > 0 ? request.pitch : 1.0f;
    // A 3 s clip at pitch 2 lasts 1.5 s. Without a clip the duration is 0, so the start is
    // recorded but never counts as playing.
    voice.duration = request.clip ? request.clip->length / pitch : 0.0;
    // A loop without length would otherwise play forever.
    voice.loop = request.loop && voice.duration > 0;
    voice.volume = request.volume;
    voice.started = std::move(record);
    voices_[request.id] = std::move(voice);
}

void NullAudioBackend::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    const bool sounding = it->second.loop || clock_ - it->second.start < it->second.duration;
    if (sounding) {
        // Starting from the stored record gives the stop the same clip, source and bus as its
        // start.
        AudioRecord record = it->second.started;
        record.action = AudioRecord::Action::Stop;
        record.volume = 0;
        record.time = gameTime_;
        record.frame = frame_;
        Record(std::move(record));
    }
    voices_.erase(it);
}

void NullAudioBackend::Record(AudioRecord record) {
    // At 2048 records the oldest 1024 go, and the push makes 1025. Trimming in bulk avoids
    // shifting the vector on every call.
    if (records_.size() >= 2 * RecordLimit)
        records_.erase(records_.begin(), records_.end() - static_cast<std::ptrdiff_t>(RecordLimit));
    records_.push_back(std::move(record));
}

bool NullAudioBackend::IsPlaying(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return false;
    return it->second.loop || clock_ - it->second.start < it->second.duration;
}

void NullAudioBackend::SetVolume(VoiceId id, float volume) {
    auto it = voices_.find(id);
    if (it != voices_.end()) it->second.volume = volume;
}

// An unknown or forgotten voice reads as 0, the same as a silent one.
float NullAudioBackend::VolumeOf(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

std::vector<std::string> NullAudioBackend::ClipsStarted() const {
    std::vector<std::string> out;
    for (const AudioRecord& r : records_)
        if (r.action != AudioRecord::Action::Stop) out.push_back(r.clip);
    return out;
}

int NullAudioBackend::PlayingCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [this](const auto& e) { return IsPlaying(e.first); }));
}

}  // namespace pa
