#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pa {

// The last stage of the mix: keeps every output sample at or under a ceiling however many
// sounds overlap. It looks a few milliseconds ahead, so the gain is already down when a peak
// goes out, and lets the gain back up smoothly afterwards; below the ceiling it changes
// nothing. The output is delayed by the look-ahead.
class PeakLimiter {
public:
    struct Settings {
        float ceiling = 0.8913f;       // of full scale: -1 dBFS
        float releaseSeconds = 0.15f;  // time constant of the gain coming back up
        float lookaheadSeconds = 0.0015f;
    };

    PeakLimiter(int sampleRate, int channels, Settings settings);
    PeakLimiter(int sampleRate, int channels) : PeakLimiter(sampleRate, channels, Settings{}) {}

    // Limits `frames` interleaved frames of signed 16-bit samples in place.
    void Process(std::int16_t* samples, std::size_t frames);

    // The gain applied to the last frame put out (1: untouched).
    float gain() const { return gain_; }
    int lookaheadFrames() const { return lookahead_; }
    const Settings& settings() const { return settings_; }

private:
    Settings settings_;
    int channels_;
    int lookahead_;
    float release_;  // per-frame share of the way back to full gain
    float gain_ = 1;
    // Ring buffers over the look-ahead window: the frames waiting to go out and the gain each
    // of them needs to stay under the ceiling.
    std::vector<float> delayed_;
    std::vector<float> needed_;
    std::size_t at_ = 0;
};

}  // namespace pa
