#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

// A phase accumulator: the frequency may change every sample (sweeps, vibrato) without clicks.
class Oscillator {
public:
    enum class Shape { Sine, Saw, Square, Triangle };
    Oscillator(Shape shape, int rate, double phase = 0) : shape_(shape), rate_(rate), phase_(phase) {}

    float Next(double frequency) {
        const double p = phase_;
        phase_ += frequency / rate_;
        phase_ -= std::floor(phase_);
        switch (shape_) {
            case Shape::Sine: return static_cast<float>(std::sin(2 * std::numbers::pi * p));
            case Shape::Saw: return static_cast<float>(2 * p - 1);
            case Shape::Square: return p < 0.5 ? 1.0f : -1.0f;
            case Shape::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        }
        return 0;
    }

private:
    Shape shape_;
    int rate_;
    double phase_;
};

// Frequency of a MIDI note number (69 is A at 440 Hz).
inline double NoteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// An exponential decay that starts at 1: e^(-t / tau).
inline float Decay(double t, double tau) { return static_cast<float>(std::exp(-t / tau)); }

// Rises linearly over `attack`, holds, then falls linearly over `release` to 0 at `length`.
inline float AttackRelease(double t, double attack, double release, double length) {
    if (t < 0 || t >= length) return 0;
    double g = 1;
    if (attack > 0 && t < attack) g = t / attack;
    if (release > 0 && t > length - release) g = std::min(g, (length - t) / release);
    return static_cast<float>(g);
}

}  // namespace synth
