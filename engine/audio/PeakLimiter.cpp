#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace pa {

PeakLimiter::PeakLimiter(int sampleRate, int channels, Settings settings)
    : settings_(settings), channels_(std::max(1, channels)) {
    const double rate = std::max(1, sampleRate);
    lookahead_ = std::max(1, static_cast<int>(std::lround(settings_.lookaheadSeconds * rate)));
    release_ = settings_.releaseSeconds > 0
                   ? static_cast<float>(1.0 - std::exp(-1.0 / (settings_.releaseSeconds * rate)))
                   : 1.0f;
    // One slot more than the look-ahead: the frame going out is still inside the window.
    const std::size_t slots = static_cast<std::size_t>(lookahead_) + 1;
    delayed_.assign(slots * static_cast<std::size_t>(channels_), 0.0f);
    needed_.assign(slots, 1.0f);
}

void PeakLimiter::Process(std::int16_t* samples, std::size_t frames) {
    const std::size_t slots = needed_.size();
    const auto channels = static_cast<std::size_t>(channels_);
    const float ceiling = std::clamp(settings_.ceiling, 0.0f, 1.0f) * 32767.0f;
    for (std::size_t f = 0; f < frames; ++f) {
        std::int16_t* frame = samples + f * channels;
        // The oldest frame in the ring goes out now; the new one takes its slot.
        const std::size_t out = (at_ + 1) % slots;
        float peak = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            const float s = frame[c];
            delayed_[at_ * channels + c] = s;
            peak = std::max(peak, std::fabs(s));
        }
        needed_[at_] = peak > ceiling ? ceiling / peak : 1.0f;

        // The lowest gain any frame in the window needs: taking it at once keeps the frame
        // going out (part of the window) under the ceiling, and ramps nothing up too early.
        const float target = *std::min_element(needed_.begin(), needed_.end());
        gain_ = target < gain_ ? target : gain_ + (target - gain_) * release_;

        for (std::size_t c = 0; c < channels; ++c) {
            const float v = std::clamp(delayed_[out * channels + c] * gain_, -ceiling, ceiling);
            frame[c] = static_cast<std::int16_t>(std::lround(v));
        }
        at_ = out;
    }
}

}  // namespace pa
