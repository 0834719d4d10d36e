#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

// A mono sound being built: float samples at a fixed rate, nominally within -1..1.
class Wave {
public:
    Wave(int rate, double seconds);
    Wave(int rate, std::size_t samples);

    int rate() const { return rate_; }
    std::size_t size() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(samples_.size()) / rate_; }
    float& operator[](std::size_t i) { return samples_[i]; }
    float operator[](std::size_t i) const { return samples_[i]; }

    // Adds `other` (same rate) at `offset` samples, scaled by `gain`. With `wrap`, what runs past
    // the end comes in again at the start: how a music loop stays seamless.
    void Mix(const Wave& other, long offset, float gain, bool wrap = false);
    // Scales so that the loudest sample reaches `peak`.
    void Normalize(float peak);
    // A gentle tanh saturation that keeps loud mixes from clipping hard.
    void Saturate(float drive);
    // Scales to a heard RMS of `rms`, rounding peaks off smoothly so that none passes `ceiling`:
    // how the music tracks come out equally loud whatever their arrangement.
    void Level(float rms, float ceiling);
    float Rms() const;
    // RMS of what is heard on a small speaker: the part above 150 Hz. A bass-heavy track and a
    // bright one that match on this sound about as loud on a phone.
    float HeardRms() const;
    float Peak() const;
    // Short linear fades, so that a one-shot starts and ends at silence.
    void FadeEdges(double inSeconds, double outSeconds);
    std::vector<std::int16_t> ToPcm16() const;

private:
    int rate_;
    std::vector<float> samples_;
};

}  // namespace synth
