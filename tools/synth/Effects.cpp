#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "Biquad.h"
#include "Noise.h"
#include "Oscillator.h"

namespace synth {

namespace {

using Shape = Oscillator::Shape;
using Kind = Biquad::Kind;
constexpr int R = EffectRate;

double T(std::size_t i) { return static_cast<double>(i) / R; }

// A pitched thump: a sine falling from `from` to `to` Hz with a short decay.
Wave Thud(double seconds, double from, double to, double sweep, double tau) {
    Wave w(R, seconds);
    Oscillator osc(Shape::Sine, R);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        const double f = to + (from - to) * std::exp(-t / sweep);
        w[i] = osc.Next(f) * Decay(t, tau);
    }
    return w;
}

// Band-passed noise whose centre moves from `from` to `to` Hz, shaped by `envelope(t)`.
template <class Env>
Wave NoiseSweep(double seconds, std::uint32_t seed, double from, double to, double q, Env envelope) {
    Wave w(R, seconds);
    Noise noise(seed);
    Biquad band(Kind::BandPass, R, from, q);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double k = T(i) / seconds;
        if (i % 16 == 0) band.SetFrequency(from * std::pow(to / from, k));
        w[i] = band.Process(noise.Next()) * envelope(T(i));
    }
    return w;
}

Wave Finish(Wave w, float peak) {
    w.Normalize(peak);
    w.FadeEdges(0.002, 0.01);
    return w;
}

}  // namespace

Wave Strike(int variant) {
    const double v = variant;
    Wave w(R, 0.28);
    w.Mix(NoiseSweep(0.28, 101u + static_cast<std::uint32_t>(variant), 5200 - 700 * v, 1800 - 200 * v, 1.2,
                     [](double t) { return Decay(t, 0.035); }),
          0, 0.9f);
    w.Mix(Thud(0.28, 210 - 25 * v, 65, 0.03, 0.07), static_cast<long>(0.004 * R), 0.8f);
    w.Saturate(1.8f);
    return Finish(std::move(w), 0.9f);
}

Wave Grunt(int variant) {
    // A buzzing voice through three formant bands that glide from one vowel to another.
    struct Voice {
        double pitchFrom, pitchTo;
        double f1From, f1To, f2From, f2To, f3;
        double length;
    };
    const Voice voices[] = {
        {150, 95, 750, 550, 1150, 900, 2500, 0.34},
        {125, 80, 650, 450, 1050, 800, 2300, 0.40},
        {175, 120, 800, 650, 1300, 1100, 2700, 0.28},
    };
    const Voice& p = voices[variant % 3];
    Wave w(R, p.length);
    Oscillator buzz(Shape::Saw, R);
    Oscillator wobble(Shape::Sine, R);
    Noise breath(211u + static_cast<std::uint32_t>(variant));
    Biquad f1(Kind::BandPass, R, p.f1From, 5), f2(Kind::BandPass, R, p.f2From, 7), f3(Kind::BandPass, R, p.f3, 9);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i), k = t / p.length;
        const double pitch = (p.pitchFrom + (p.pitchTo - p.pitchFrom) * k) * (1 + 0.03 * wobble.Next(6.5));
        f1.SetFrequency(p.f1From + (p.f1To - p.f1From) * k);
        f2.SetFrequency(p.f2From + (p.f2To - p.f2From) * k);
        const float source = buzz.Next(pitch) + 0.25f * breath.Next();
        const float voiced = f1.Process(source) * 1.0f + f2.Process(source) * 0.6f + f3.Process(source) * 0.25f;
        w[i] = voiced * AttackRelease(t, 0.03, 0.12, p.length);
    }
    w.Saturate(1.5f);
    return Finish(std::move(w), 0.85f);
}

Wave Hit(int variant) {
    // A crunch: crackling low-passed noise over a dull thud.
    const double length = 0.24 + 0.03 * variant;
    Wave w(R, length);
    Noise noise(307u + static_cast<std::uint32_t>(variant));
    Biquad low(Kind::LowPass, R, 2600 - 400 * variant, 0.9);
    float held = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        // Sample-and-hold at an uneven rate makes the noise grainy, like breaking matter.
        if (noise.Unit() < 0.35f) held = noise.Next();
        w[i] = low.Process(held) * Decay(T(i), 0.05 + 0.01 * variant);
    }
    w.Mix(Thud(length, 140 - 15 * variant, 45, 0.04, 0.09), 0, 1.1f);
    w.Saturate(2.5f);
    return Finish(std::move(w), 0.9f);
}

Wave Knock() {
    // A blow on wood: a hollow box resonance ringing briefly over the click of the impact.
    const double length = 0.2;
    Wave w(R, length);
    Noise noise(613u);
    Biquad body(Kind::BandPass, R, 420, 6);
    Biquad click(Kind::HighPass, R, 2500, 0.7);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        const float n = noise.Next();
        w[i] = body.Process(n) * Decay(t, 0.045) * 4.0f + click.Process(n) * Decay(t, 0.006);
    }
    w.Mix(Thud(length, 220, 90, 0.02, 0.05), 0, 0.8f);
    return Finish(std::move(w), 0.85f);
}

Wave Death(int variant) {
    // A falling tone that wobbles more as it sinks, over a low rumble.
    const double length = 1.0 + 0.2 * variant;
    const double from = variant ? 330 : 440, to = variant ? 55 : 70;
    Wave w(R, length);
    Oscillator tone(Shape::Square, R), wobble(Shape::Sine, R);
    Biquad soften(Kind::LowPass, R, 1800, 0.7);
    Noise rumble(401u + static_cast<std::uint32_t>(variant));
    Biquad deep(Kind::LowPass, R, 180, 0.7);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i), k = t / length;
        const double f = from * std::pow(to / from, k) * (1 + 0.04 * k * wobble.Next(7));
        const float env = AttackRelease(t, 0.01, 0.35, length);
        w[i] = soften.Process(tone.Next(f)) * env * 0.7f + deep.Process(rumble.Next()) * env * 1.6f;
    }
    return Finish(std::move(w), 0.8f);
}

Wave Step(int variant) {
    // Mostly the scuff of the sole: the thud under it is lost on a phone's speaker.
    Wave w(R, 0.14);
    w.Mix(NoiseSweep(0.14, 503u + static_cast<std::uint32_t>(variant), 1500 + 250 * variant, 420, 0.9,
                     [](double t) { return Decay(t, 0.028); }),
          0, 1.0f);
    w.Mix(Thud(0.14, 110 + 10 * variant, 50, 0.02, 0.04), 0, 0.5f);
    return Finish(std::move(w), 0.6f);
}

Wave Whoosh() {
    // A body rushing past: low air that swells and sinks again, heard as "fwoom".
    const double length = 0.5;
    Wave w(R, length);
    Noise noise(601u);
    Biquad band(Kind::BandPass, R, 300, 1.1);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double k = T(i) / length, arch = std::sin(3.14159265 * k);
        if (i % 16 == 0) band.SetFrequency(260 + 1000 * arch * arch);
        w[i] = band.Process(noise.Next()) * static_cast<float>(arch * arch);
    }
    return Finish(std::move(w), 0.8f);
}

Wave Throw() {
    // A quick whip: thin air rising fast to a sharp cut.
    const double length = 0.22;
    Wave w = NoiseSweep(length, 607u, 1400, 6500, 3.0, [length](double t) {
        const double k = t / length;
        return static_cast<float>(k < 0.75 ? k / 0.75 : (1 - k) / 0.25);
    });
    return Finish(std::move(w), 0.7f);
}

Wave Boom() {
    const double length = 1.4;
    Wave w(R, length);
    Noise noise(701u);
    Biquad low(Kind::LowPass, R, 900, 0.8);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        low.SetFrequency(200 + 1400 * std::exp(-t / 0.15));
        w[i] = low.Process(noise.Next()) * Decay(t, 0.35) * 1.5f;
    }
    w.Mix(Thud(length, 130, 32, 0.12, 0.4), 0, 1.2f);
    // Debris crackling in the middle of the range, which a phone plays where it drops the rumble.
    Noise grit(703u);
    Biquad crackle(Kind::BandPass, R, 900, 1.0);
    float held = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (grit.Unit() < 0.2f) held = grit.Next();
        w[i] += crackle.Process(held) * Decay(T(i), 0.25) * 0.9f;
    }
    w.Saturate(2.2f);
    return Finish(std::move(w), 0.95f);
}

Wave ChainRattle() {
    // Metal links clinking past each other, quicker and quicker: each clink is a cluster of
    // inharmonic partials that ring for a moment.
    const double length = 0.8;
    Wave w(R, length);
    Noise jitter(809u);
    double at = 0;
    int link = 0;
    while (at < length - 0.06) {
        Wave clink(R, 0.12);
        const double base = 2100 + 500 * jitter.Unit();
        Oscillator a(Shape::Sine, R), b(Shape::Sine, R), c(Shape::Sine, R), d(Shape::Sine, R);
        for (std::size_t i = 0; i < clink.size(); ++i) {
            const double t = T(i);
            clink[i] = (a.Next(base) + 0.7f * b.Next(base * 1.58) + 0.5f * c.Next(base * 2.24) +
                        0.3f * d.Next(base * 2.93)) *
                       Decay(t, 0.018);
        }
        w.Mix(clink, static_cast<long>(at * R), 0.5f + 0.5f * jitter.Unit());
        at += std::max(0.025, 0.09 * std::exp(-0.25 * link) + 0.02 * jitter.Unit());
        ++link;
    }
    w.Mix(NoiseSweep(length, 811u, 3000, 5000, 1.5, [length](double t) { return 0.25f * AttackRelease(t, 0.05, 0.3, length); }),
          0, 1.0f);
    return Finish(std::move(w), 0.8f);
}

Wave Click() {
    Wave w(R, 0.08);
    Oscillator blip(Shape::Sine, R), ring(Shape::Sine, R);
    Noise tick(901u);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        w[i] = blip.Next(1250) * Decay(t, 0.02) + 0.35f * ring.Next(2500) * Decay(t, 0.01) +
               tick.Next() * Decay(t, 0.002) * 0.5f;
    }
    return Finish(std::move(w), 0.8f);
}

Wave Thump() {
    // A soft knock on wood: the low thud gives weight, the hollow knock over it is what a phone plays.
    Wave w = Thud(0.3, 120, 55, 0.05, 0.08);
    Oscillator knock(Shape::Triangle, R);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        w[i] += knock.Next(260 + 120 * std::exp(-t / 0.02)) * Decay(t, 0.045) * 0.7f;
    }
    return Finish(std::move(w), 0.8f);
}

Wave Swoosh() {
    // The menus' page turn: airy and falling, unlike the rising skill sounds.
    const double length = 0.4;
    return Finish(NoiseSweep(length, 907u, 4000, 800, 1.6,
                             [length](double t) { return AttackRelease(t, 0.06, 0.28, length); }),
                  0.6f);
}

namespace {

// A bell-like note: a triangle with a soft octave above it, plucked.
void Bell(Wave& w, double start, double note, double length, float gain) {
    Wave n(R, length);
    Oscillator body(Shape::Triangle, R), shine(Shape::Sine, R);
    const double hz = NoteHz(note);
    for (std::size_t i = 0; i < n.size(); ++i) {
        const double t = T(i);
        n[i] = (body.Next(hz) + 0.35f * shine.Next(hz * 2)) * Decay(t, length / 3) *
               AttackRelease(t, 0.005, 0.05, length);
    }
    w.Mix(n, static_cast<long>(start * R), gain);
}

}  // namespace

Wave WinSting() {
    Wave w(R, 2.6);
    const double notes[] = {60, 64, 67, 72};  // C major, rising
    for (int i = 0; i < 4; ++i) Bell(w, 0.14 * i, notes[i], 0.6, 0.5f);
    for (double n : {60.0, 64.0, 67.0, 72.0, 76.0}) Bell(w, 0.62, n, 1.95, 0.35f);
    return Finish(std::move(w), 0.85f);
}

Wave LoseSting() {
    Wave w(R, 2.8);
    const double notes[] = {67, 63, 60, 55};  // falling through C minor
    for (int i = 0; i < 4; ++i) Bell(w, 0.3 * i, notes[i], 0.8, 0.5f);
    for (double n : {48.0, 55.0, 60.0, 63.0}) Bell(w, 1.2, n, 1.6, 0.3f);
    return Finish(std::move(w), 0.8f);
}

}  // namespace synth
