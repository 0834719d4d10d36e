/*
 * Implements the sample buffer that sounds are mixed, shaped and measured in. The methods work in
 * place on one vector whose length is fixed at construction, so mixing never lengthens a sound.
 * Level relies on HeardRms to steer its gain, and ToPcm16 leaves the floats as they are.
 */
#include "Wave.h"

#include <algorithm>
#include <cmath>

#include "Biquad.h"

namespace synth {

Wave::Wave(int rate, double seconds)
    : rate_(rate), samples_(static_cast<std::size_t>(std::llround(seconds * rate)), 0.0f) {}

Wave::Wave(int rate, std::size_t samples) : rate_(rate), samples_(samples, 0.0f) {}

void Wave::Mix(const Wave& other, long offset, float gain, bool wrap) {
    const long n = static_cast<long>(samples_.size());
    const long m = static_cast<long>(other.size());
    // Also keeps the remainder below from dividing by zero.
    if (n == 0) return;
    long from = 0;  // index into `other`
    long at = offset;
    // % keeps the sign in C++, hence the second step: with n = 100, -5 becomes 95.
    if (wrap) at = ((at % n) + n) % n;
    while (from < m) {
        if (!wrap && (at < 0 || at >= n)) {
            if (at >= n) return;
            // Drops what lies before the start: offset -3 skips three samples and goes on at 0.
            const long skip = std::min(m - from, -at);
            from += skip;
            at += skip;
            continue;
        }
        // Copies up to whichever end comes first; a wrapped sound longer than the buffer goes
        // round again.
        const long run = std::min(m - from, n - at);
        for (long i = 0; i < run; ++i) samples_[static_cast<std::size_t>(at + i)] += other[static_cast<std::size_t>(from + i)] * gain;
        from += run;
        at = wrap ? 0 : at + run;
        if (!wrap) return;
    }
}

void Wave::Normalize(float peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0) return;
    const float k = peak / loudest;
    for (float& s : samples_) s *= k;
}

void Wave::Saturate(float drive) {
    // Dividing by tanh(drive) keeps full scale at 1. Louder input may still pass it: at drive 1.2
    // the limit is 1 / 0.834 = 1.2.
    const float norm = std::tanh(drive);
    for (float& s : samples_) s = std::tanh(s * drive) / norm;
}

float Wave::Rms() const {
    double energy = 0;
    for (float s : samples_) energy += static_cast<double>(s) * s;
    return samples_.empty() ? 0.0f : static_cast<float>(std::sqrt(energy / static_cast<double>(samples_.size())));
}

float Wave::Peak() const {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    return loudest;
}

float Wave::HeardRms() const {
    Biquad small(Biquad::Kind::HighPass, rate_, 100, 0.5);
    double energy = 0;
    for (float s : samples_) {
        const double y = small.Process(s);
        energy += y * y;
    }
    return samples_.empty() ? 0.0f : static_cast<float>(std::sqrt(energy / static_cast<double>(samples_.size())));
}

void Wave::Level(float rms, float ceiling) {
    if (HeardRms() <= 0) return;
    // Above the knee, peaks bend towards the ceiling; below it the sound passes untouched. The
    // rounding takes a little loudness away, so the gain is found again a few times.
    const float knee = 0.6f * ceiling, room = ceiling - knee;
    // Each pass starts from this copy, so the rounding never piles up.
    const std::vector<float> source = samples_;
    float gain = rms / HeardRms();
    for (int pass = 0; pass < 4; ++pass) {
        for (std::size_t i = 0; i < source.size(); ++i) {
            const float s = source[i] * gain, a = std::fabs(s);
            // With ceiling 1, knee is 0.6 and room 0.4, so 1.0 becomes 0.6 + 0.4 * tanh(1) =
            // 0.905.
            samples_[i] = a <= knee ? s : std::copysign(knee + room * std::tanh((a - knee) / room), s);
        }
        gain *= rms / HeardRms();
    }
}

void Wave::FadeEdges(double inSeconds, double outSeconds) {
    // Capped at the length; a zero-length fade skips its loop and so its division.
    const auto in = std::min(samples_.size(), static_cast<std::size_t>(inSeconds * rate_));
    const auto out = std::min(samples_.size(), static_cast<std::size_t>(outSeconds * rate_));
    for (std::size_t i = 0; i < in; ++i) samples_[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

std::vector<std::int16_t> Wave::ToPcm16() const {
    std::vector<std::int16_t> out(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const double v = std::clamp(static_cast<double>(samples_[i]), -1.0, 1.0) * 32767.0;
        // Rounds to nearest, giving -32767 to 32767; -32768 never occurs.
        out[i] = static_cast<std::int16_t>(std::floor(v + 0.5));
    }
    return out;
}

}  // namespace synth
