#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

// A phase accumulator: the frequency may change every sample (sweeps, vibrato) without clicks.
// Saw and pulse edges are smoothed (PolyBLEP), so high notes do not fold back into whistles at
// the low sample rate the game's sounds use.
class Oscillator {
public:
    enum class Shape { Sine, Saw, Square, Triangle };
    Oscillator(Shape shape, int rate, double phase = 0) : shape_(shape), rate_(rate), phase_(phase) {}

    // `width` is the pulse's duty cycle (Square only): 0.5 is a square, smaller is thinner.
    float Next(double frequency, double width = 0.5) {
        const double p = phase_;
        const double dt = std::min(0.5, std::fabs(frequency) / rate_);
        phase_ += frequency / rate_;
        phase_ -= std::floor(phase_);
        switch (shape_) {
            case Shape::Sine: return static_cast<float>(std::sin(2 * std::numbers::pi * p));
            case Shape::Saw: return static_cast<float>(2 * p - 1 - Blep(p, dt));
            case Shape::Square: {
                const double w = std::clamp(width, 0.05, 0.95);
                double q = p - w;
                q -= std::floor(q);
                return static_cast<float>((p < w ? 1.0 : -1.0) + Blep(p, dt) - Blep(q, dt));
            }
            case Shape::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        }
        return 0;
    }

private:
    // The correction for a unit step at phase 0, spread over one sample either side of it.
    static double Blep(double p, double dt) {
        if (dt <= 0) return 0;
        if (p < dt) {
            const double x = p / dt;
            return x + x - x * x - 1;
        }
        if (p > 1 - dt) {
            const double x = (p - 1) / dt;
            return x * x + x + x + 1;
        }
        return 0;
    }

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
