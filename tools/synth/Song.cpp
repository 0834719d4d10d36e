#include "Song.h"

#include <cmath>

#include "Biquad.h"
#include "Noise.h"
#include "Oscillator.h"

namespace synth {

namespace {

using Shape = Oscillator::Shape;
using Kind = Biquad::Kind;
constexpr int R = MusicRate;
constexpr int BeatsPerBar = 4;

double T(std::size_t i) { return static_cast<double>(i) / R; }

std::vector<int> Triad(const Song::Chord& c) { return {c.root, c.root + (c.minor ? 3 : 4), c.root + 7}; }

// A plucked note: `shape` through a low-pass that closes as the note decays.
Wave Pluck(Shape shape, double note, double length, double brightness, double tau) {
    Wave w(R, length);
    Oscillator osc(shape, R);
    Biquad tone(Kind::LowPass, R, brightness, 0.8);
    const double hz = NoteHz(note);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        const float env = Decay(t, tau) * AttackRelease(t, 0.004, 0.03, length);
        if (i % 16 == 0) tone.SetFrequency(250 + brightness * env);  // a closing filter needs no more
        w[i] = tone.Process(osc.Next(hz)) * env;
    }
    return w;
}

Wave Kick() {
    Wave w(R, 0.35);
    Oscillator osc(Shape::Sine, R);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        w[i] = osc.Next(48 + 110 * std::exp(-t / 0.03)) * Decay(t, 0.11);
    }
    return w;
}

Wave Snare(std::uint32_t seed) {
    Wave w(R, 0.22);
    Noise noise(seed);
    Biquad bright(Kind::HighPass, R, 1200, 0.7);
    Oscillator body(Shape::Triangle, R);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        w[i] = bright.Process(noise.Next()) * Decay(t, 0.06) * 0.8f + body.Next(185) * Decay(t, 0.03) * 0.5f;
    }
    return w;
}

Wave Hat(std::uint32_t seed, double tau) {
    Wave w(R, 0.08);
    Noise noise(seed);
    Biquad thin(Kind::HighPass, R, 6000, 0.7);
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = thin.Process(noise.Next()) * Decay(T(i), tau);
    return w;
}

}  // namespace

Song::Song(Style style, double bpm, int bars, std::vector<Chord> progression, std::uint32_t seed)
    : style_(style), bpm_(bpm), bars_(bars), progression_(std::move(progression)), seed_(seed) {}

long Song::BeatSample(double beat) const { return std::lround(beat * 60.0 / bpm_ * R); }

void Song::AddPad(Wave& mix, int bar, const Chord& chord) const {
    const double barSeconds = BeatsPerBar * 60.0 / bpm_;
    const double length = barSeconds + 0.4;  // rings into the next chord
    for (int note : Triad(chord)) {
        Wave pad(R, length);
        Oscillator a(Shape::Saw, R), b(Shape::Saw, R, 0.37);
        Biquad warm(Kind::LowPass, R, style_ == Style::Tense ? 900 : 1300, 0.7);
        const double hz = NoteHz(note);
        for (std::size_t i = 0; i < pad.size(); ++i) {
            const double t = T(i);
            const float voices = a.Next(hz * 0.997) + b.Next(hz * 1.003);
            pad[i] = warm.Process(voices) * AttackRelease(t, 0.25, 0.6, length);
        }
        mix.Mix(pad, BeatSample(bar * BeatsPerBar), 0.055f, true);
    }
}

void Song::AddBass(Wave& mix, int bar, const Chord& chord) const {
    const double beat = 60.0 / bpm_;
    const int root = chord.root - 24;
    struct Hit {
        double at, length;
        int offset;
    };
    std::vector<Hit> pattern;
    switch (style_) {
        case Style::Calm: pattern = {{0, 1.5, 0}, {1.5, 0.5, 7}, {2, 2, 0}}; break;
        case Style::Driving:
            for (int i = 0; i < 8; ++i) pattern.push_back({i * 0.5, 0.45, i == 6 ? 12 : 0});
            break;
        case Style::Tense: pattern = {{0, 0.75, 0}, {0.75, 0.75, 0}, {1.5, 0.5, 1}, {2, 1.5, 0}, {3.5, 0.5, 7}}; break;
    }
    for (const Hit& h : pattern) {
        Wave note = Pluck(style_ == Style::Calm ? Shape::Triangle : Shape::Saw, root + h.offset, h.length * beat, 700,
                          h.length * beat * 0.6);
        mix.Mix(note, BeatSample(bar * BeatsPerBar + h.at), 0.32f, true);
    }
}

void Song::AddArpeggio(Wave& mix, int bar, const Chord& chord) const {
    Noise choice(seed_ + static_cast<std::uint32_t>(bar) * 7919u);
    std::vector<int> tones = Triad(chord);
    tones.push_back(chord.root + 12);
    const double beat = 60.0 / bpm_;
    if (style_ == Style::Calm) {
        // Rising and falling eighths through the chord.
        const int order[8] = {0, 1, 2, 3, 2, 1, 0, 1};
        for (int i = 0; i < 8; ++i) {
            Wave n = Pluck(Shape::Triangle, tones[static_cast<size_t>(order[i])] + 12, beat * 0.9, 2500, beat * 0.5);
            mix.Mix(n, BeatSample(bar * BeatsPerBar + i * 0.5), 0.11f, true);
        }
        return;
    }
    // A short figure every other bar, picked from the chord's tones: the same every run.
    if (bar % 2 == 1) return;
    const int steps = style_ == Style::Driving ? 6 : 4;
    for (int i = 0; i < steps; ++i) {
        const auto pick = static_cast<size_t>(choice.Unit() * static_cast<float>(tones.size())) % tones.size();
        const double at = style_ == Style::Driving ? i * 0.5 : i * 0.75;
        Wave n = Pluck(Shape::Square, tones[pick] + 12, beat * 0.6, 1800, beat * 0.35);
        mix.Mix(n, BeatSample(bar * BeatsPerBar + at), 0.07f, true);
    }
}

void Song::AddDrums(Wave& mix, int bar) const {
    const Wave kick = Kick();
    const Wave snare = Snare(seed_ + 17);
    const Wave hat = Hat(seed_ + 29, style_ == Style::Driving ? 0.012 : 0.02);
    const Wave openHat = Hat(seed_ + 31, 0.05);
    const double b0 = bar * BeatsPerBar;
    auto at = [&](const Wave& w, double beat, float gain) { mix.Mix(w, BeatSample(b0 + beat), gain, true); };
    switch (style_) {
        case Style::Calm:
            at(kick, 0, 0.5f);
            at(kick, 2.5, 0.35f);
            at(snare, 1, 0.18f);
            at(snare, 3, 0.18f);
            for (int i = 0; i < 4; ++i) at(hat, i + 0.5, 0.12f);
            break;
        case Style::Driving:
            for (int i = 0; i < 4; ++i) at(kick, i, 0.6f);
            at(snare, 1, 0.32f);
            at(snare, 3, 0.32f);
            for (int i = 0; i < 16; ++i) at(hat, i * 0.25, i % 2 ? 0.08f : 0.14f);
            if (bar % 4 == 3) at(openHat, 3.5, 0.15f);
            break;
        case Style::Tense:
            at(kick, 0, 0.6f);
            at(kick, 0.75, 0.4f);
            at(kick, 2, 0.55f);
            at(snare, 1, 0.28f);
            at(snare, 3, 0.28f);
            if (bar % 2 == 1) at(snare, 3.75, 0.14f);
            for (int i = 0; i < 8; ++i) at(hat, i * 0.5, 0.1f);
            break;
    }
}

Wave Song::Render() const {
    Wave mix(R, static_cast<std::size_t>(BeatSample(bars_ * BeatsPerBar)));
    for (int bar = 0; bar < bars_; ++bar) {
        const Chord& chord = progression_[static_cast<size_t>(bar) % progression_.size()];
        AddPad(mix, bar, chord);
        AddBass(mix, bar, chord);
        AddArpeggio(mix, bar, chord);
        AddDrums(mix, bar);
    }
    // Both steps work sample by sample, so the seam stays as smooth as the mix.
    mix.Saturate(1.3f);
    mix.Normalize(0.8f);
    return mix;
}

}  // namespace synth
