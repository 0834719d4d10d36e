/*
 * Renders the drum hits of a kit into separate waves when a DrumSounds is constructed. Each hit is
 * an oscillator, filtered noise or both, multiplied sample by sample by a decay and by an attack
 * and release fitted to the wave's length. The hits share no state, so each can be retuned alone.
 */
#include "DrumSounds.h"

#include <cmath>

#include "Biquad.h"
#include "Instruments.h"
#include "Noise.h"
#include "Oscillator.h"

namespace synth {

namespace {

using Shape = Oscillator::Shape;
using Kind = Biquad::Kind;
using Perc = DrumKit::Perc;
constexpr int R = MusicRate;

// The index becomes a double before the division; integer division would give 0 throughout the
// first second.
double T(std::size_t i) { return static_cast<double>(i) / R; }

// The pitch starts at kickFrom and closes in on kickTo, with about 37% of the gap left after 30
// ms. Saturation comes before the decay, so the tone keeps its colour as it fades, and a 2 ms
// noise tick marks the beater.
Wave Kick(const DrumKit& kit, std::uint32_t seed) {
    Wave w(R, kit.kickDecay * 4);
    Oscillator osc(Shape::Sine, R);
    Noise click(seed);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        const float body = std::tanh(1.6f * osc.Next(kit.kickTo + (kit.kickFrom - kit.kickTo) * std::exp(-t / 0.03)));
        w[i] = (body * Decay(t, kit.kickDecay) + 0.3f * click.Next() * Decay(t, 0.002)) *
               AttackRelease(t, 0.0005, 0.03, w.seconds());
    }
    return w;
}

// High-passed noise forms the rattle over a triangle that starts 30% above snareBody and settles
// within a few hundredths of a second.
Wave Snare(const DrumKit& kit, std::uint32_t seed) {
    Wave w(R, kit.snareDecay * 4 + 0.05);
    Noise noise(seed);
    Biquad bright(Kind::HighPass, R, kit.snareBright, 0.7);
    Oscillator body(Shape::Triangle, R);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        w[i] = (bright.Process(noise.Next()) * Decay(t, kit.snareDecay) * 0.8f +
                body.Next(kit.snareBody * (1 + 0.3 * std::exp(-t / 0.01))) * Decay(t, 0.03) * 0.55f) *
               AttackRelease(t, 0.0005, 0.02, w.seconds());
    }
    return w;
}

// Serves both hats, which differ in tau and seed. The length follows tau: 0.09 gives 0.46 s.
Wave Hat(const DrumKit& kit, std::uint32_t seed, double tau) {
    Wave w(R, tau * 5 + 0.01);
    Noise noise(seed);
    Biquad thin(Kind::HighPass, R, kit.hatCut, 0.7);
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] = thin.Process(noise.Next()) * Decay(T(i), tau) * AttackRelease(T(i), 0.0005, 0.005, w.seconds());
    return w;
}

// Only the noise is shared; each case sets its own length and repeats it as the last envelope
// argument, so the two must change together. None yields a wave with no samples.
Wave Percussion(Perc perc, std::uint32_t seed) {
    Noise noise(seed);
    switch (perc) {
        case Perc::None: break;
        case Perc::Rim: {
            Wave w(R, 0.06);
            Oscillator tone(Shape::Triangle, R);
            Biquad snap(Kind::BandPass, R, 2500, 2);
            for (std::size_t i = 0; i < w.size(); ++i) {
                const double t = T(i);
                w[i] = (tone.Next(1650) * Decay(t, 0.008) + snap.Process(noise.Next()) * Decay(t, 0.01)) *
                       AttackRelease(t, 0.0005, 0.01, 0.06);
            }
            return w;
        }
        case Perc::Shaker: {
            Wave w(R, 0.09);
            Biquad grain(Kind::BandPass, R, 6500, 1.5);
            for (std::size_t i = 0; i < w.size(); ++i) {
                const double t = T(i);
                w[i] = grain.Process(noise.Next()) * 2.0f * AttackRelease(t, 0.012, 0.06, 0.09);
            }
            return w;
        }
        // The pitch drops from 185 Hz towards 95 Hz.
        case Perc::Tom: {
            Wave w(R, 0.45);
            Oscillator body(Shape::Sine, R);
            for (std::size_t i = 0; i < w.size(); ++i) {
                const double t = T(i);
                w[i] = std::tanh(1.4f * body.Next(95 + 90 * std::exp(-t / 0.05))) * Decay(t, 0.14) *
                       AttackRelease(t, 0.0005, 0.05, 0.45);
            }
            return w;
        }
        case Perc::Clap: {
            Wave w(R, 0.25);
            Biquad band(Kind::BandPass, R, 1400, 1.2);
            for (std::size_t i = 0; i < w.size(); ++i) {
                const double t = T(i);
                // Several hands a few milliseconds apart, then the room.
                const double since = t < 0.024 ? std::fmod(t, 0.008) : t - 0.024;
                // The decay restarts at 0, 8 and 16 ms, then once more at 24 ms with the longer
                // time. At t = 0.018 since is 0.002, inside the third clap; at t = 0.030 it is
                // 0.006, in the tail.
                w[i] = band.Process(noise.Next()) * 2.2f * Decay(since, t < 0.024 ? 0.003 : 0.05) *
                       AttackRelease(t, 0.0005, 0.03, 0.25);
            }
            return w;
        }
        // Two squares at 540 and 800 Hz, not a whole-number ratio, give the clank; the band around
        // 800 Hz thins out the rest.
        case Perc::Cowbell: {
            Wave w(R, 0.3);
            Oscillator a(Shape::Square, R), b(Shape::Square, R);
            Biquad band(Kind::BandPass, R, 800, 2.5);
            for (std::size_t i = 0; i < w.size(); ++i) {
                const double t = T(i);
                w[i] = band.Process(0.5f * (a.Next(540) + b.Next(800))) * 1.8f * Decay(t, 0.07) *
                       AttackRelease(t, 0.0005, 0.03, 0.3);
            }
            return w;
        }
    }
    return Wave(R, std::size_t{0});
}

}  // namespace

// Different offsets give each drum its own noise seed, so the closed and open hats do not start
// from the same one.
DrumSounds::DrumSounds(const DrumKit& kit, std::uint32_t seed)
    : kick(Kick(kit, seed + 3)),
      snare(Snare(kit, seed + 17)),
      hat(Hat(kit, seed + 29, kit.hatDecay)),
      openHat(Hat(kit, seed + 31, 0.09)),
      perc(Percussion(kit.perc, seed + 37)) {}

}  // namespace synth
