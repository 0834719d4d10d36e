/*
 * Renders single notes and pad chords as waves at the music rate. PlayNote turns a note number
 * into a frequency and hands it to one function per timbre; PlayChord does the same for each note
 * through PadVoice and sums the results. Sustained sounds follow Gate, while struck and plucked
 * ones die away by themselves and cap how much of the held time they use. Most waves run past the
 * held time, so whoever places them must allow for an overlapping tail. Oscillators and filters
 * are created afresh for each note, so no note affects another.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Noise.h"
#include "Oscillator.h"

namespace synth {

namespace {

using Shape = Oscillator::Shape;
using Kind = Biquad::Kind;
constexpr int R = MusicRate;
constexpr double TwoPi = 2 * std::numbers::pi;

double T(std::size_t i) { return static_cast<double>(i) / R; }

// Rises over `attack`, holds until `held`, then falls linearly to silence over `release`.
float Gate(double t, double attack, double held, double release) {
    // With attack 0.05, held 0.5 and release 0.15, the gain is 0.5 at t = 0.025, 1 up to 0.5, 0.5
    // again at 0.575 and 0 from 0.65. The curve is continuous as long as held is no shorter than
    // attack, and a wave must last at least held + release for the fall to finish.
    if (t < attack) return static_cast<float>(t / attack);
    if (t < held) return 1;
    const double k = (t - held) / release;
    // Without this limit the gain would turn negative after the release and the sound would come
    // back inverted.
    return k >= 1 ? 0.0f : static_cast<float>(1 - k);
}

// A sine whose phase is bent by another sine: the basis of the bell and the iron.
class FmPair {
public:
    // Both steps are in cycles per sample, and ratio sets the modulator's frequency relative to
    // the carrier's. A ratio that is not whole, such as 3.5, puts overtones off the harmonic
    // series, which is what sounds like struck metal.
    FmPair(double hz, double ratio) : carrier_(hz / R), modulator_(hz * ratio / R) {}
    // The index is the largest phase shift in radians: near 0 leaves almost a plain sine, and
    // larger values add overtones. Both phases start at 0, so the first sample is 0 whatever the
    // index.
    float Next(double index) {
        const double out = std::sin(TwoPi * c_ + index * std::sin(TwoPi * m_));
        c_ += carrier_;
        m_ += modulator_;
        // Dropping whole cycles leaves the sines unchanged and keeps the phases small, so long
        // notes lose no precision.
        c_ -= std::floor(c_);
        m_ -= std::floor(m_);
        return static_cast<float>(out);
    }

private:
    double carrier_, modulator_, c_ = 0, m_ = 0;
};

// 1 for a partial the sample rate can carry, 0 for one that would fold back as a false tone.
float Audible(double hz) { return hz < 0.45 * R ? 1.0f : 0.0f; }

// A slow wobble of pitch that fades in after the note has started, as a player's would.
double Vibrato(Oscillator& lfo, double t, double rate, double depth, double delay) {
    // Flute's delay of 0.15 s gives no wobble until then and full depth from 0.4 s. The lfo
    // advances even while the depth is 0, so this must be called exactly once per sample. A depth
    // of 0.006 moves the pitch by about a tenth of a semitone.
    const double fadeIn = std::clamp((t - delay) / 0.25, 0.0, 1.0);
    return 1 + depth * fadeIn * lfo.Next(rate);
}

// Only the first 0.6 s of held counts, plus 1.2 s of ringing: holding for 2 s gives a 1.8 s wave.
// The index falls from 2.5 towards 0.3, so the bright strike mellows into a nearly pure tone.
Wave Bell(double hz, double held, float v) {
    Wave w(R, std::min(held, 0.6) + 1.2);
    FmPair fm(hz, 3.5);
    const double end = w.seconds();
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        const float env = Decay(t, 0.45) * AttackRelease(t, 0.002, 0.08, end);
        w[i] = fm.Next(0.3 + 2.2 * std::exp(-t / 0.12)) * env * v;
    }
    return w;
}

Wave Marimba(double hz, double, float v) {
    Wave w(R, 0.6);
    Oscillator body(Shape::Sine, R), overtone(Shape::Sine, R), knock(Shape::Sine, R);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        const float s = body.Next(hz) * Decay(t, 0.22) + 0.35f * Audible(hz * 4) * overtone.Next(hz * 4) * Decay(t, 0.03) +
                        0.4f * Audible(hz * 9.2) * knock.Next(hz * 9.2) * Decay(t, 0.004);
        w[i] = s * AttackRelease(t, 0.001, 0.05, 0.6) * v;
    }
    return w;
}

Wave Flute(double hz, double held, float v) {
    Wave w(R, held + 0.15);
    Oscillator a(Shape::Sine, R), b(Shape::Sine, R), c(Shape::Sine, R), lfo(Shape::Sine, R);
    // The seed comes from the pitch, so it needs no extra argument and a repeated note gets the
    // same seed: 440 Hz gives 3080.
    Noise breath(static_cast<std::uint32_t>(hz * 7));
    Biquad air(Kind::BandPass, R, hz * 2, 3);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        const double f = hz * Vibrato(lfo, t, 5.0, 0.006, 0.15);
        const float tone = a.Next(f) + 0.18f * b.Next(f * 2) + 0.06f * c.Next(f * 3);
        w[i] = (tone + 0.5f * air.Process(breath.Next())) * Gate(t, 0.05, held, 0.15) * v;
    }
    return w;
}

Wave PulseLead(double hz, double held, float v) {
    Wave w(R, held + 0.06);
    Oscillator osc(Shape::Square, R);
    Biquad soften(Kind::LowPass, R, 2800, 0.7);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        // The pulse width drifts between 0.18 and 0.46 at 1.3 Hz, which keeps a held note from
        // sounding static.
        const double width = 0.32 + 0.14 * std::sin(TwoPi * 1.3 * t);
        const float env = Gate(t, 0.006, held, 0.06) * (0.7f + 0.3f * Decay(t, 0.12));
        w[i] = soften.Process(osc.Next(hz, width)) * env * 0.7f * v;
    }
    return w;
}

Wave Pluck(double hz, double held, float v) {
    Wave w(R, std::min(held, 0.5) + 0.35);
    Oscillator osc(Shape::Saw, R);
    Biquad tone(Kind::LowPass, R, 3800, 0.9);
    const double end = w.seconds();
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        // Retuning costs a sine and a cosine, so it is done every 16th sample. It also happens at
        // i = 0, so the 3800 given above never reaches a sample: the cutoff starts at 3900 Hz and
        // sinks towards 300.
        if (i % 16 == 0) tone.SetFrequency(300 + 3600 * std::exp(-t / 0.1));
        w[i] = tone.Process(osc.Next(hz)) * Decay(t, 0.3) * AttackRelease(t, 0.002, 0.05, end) * v;
    }
    return w;
}

Wave Brass(double hz, double held, float v) {
    Wave w(R, held + 0.1);
    Oscillator a(Shape::Saw, R), b(Shape::Saw, R, 0.4), lfo(Shape::Sine, R);
    Biquad tone(Kind::LowPass, R, 500, 1.0);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        // The cutoff opens from 500 Hz to about 2600 in the first 70 ms, then eases back to about
        // 1995, giving the swell of a blown attack.
        if (i % 16 == 0) tone.SetFrequency(500 + 2300 * std::min(1.0, t / 0.07) * (0.65 + 0.35 * std::exp(-t / 0.25)));
        const double f = hz * Vibrato(lfo, t, 5.5, 0.004, 0.2);
        // The saws sit 0.4% to either side of the pitch; at 440 Hz they lie about 3.5 Hz apart and
        // beat slowly against each other.
        w[i] = tone.Process(0.5f * (a.Next(f * 0.996) + b.Next(f * 1.004))) * Gate(t, 0.03, held, 0.1) * v;
    }
    return w;
}

// Four harmonics with weights adding up to 2.1 are halved to stay near full scale. The tremolo
// argument is the depth of the dip: 0.25 swings the gain between 0.75 and 1 six times a second,
// and the pad's 0.1 only between 0.9 and 1.
Wave OrganNote(double hz, double held, float v, double tremolo) {
    Wave w(R, held + 0.05);
    Oscillator h1(Shape::Sine, R), h2(Shape::Sine, R), h3(Shape::Sine, R), h4(Shape::Sine, R);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        const float s = h1.Next(hz) + 0.6f * h2.Next(hz * 2) + 0.3f * h3.Next(hz * 3) + 0.2f * h4.Next(hz * 4);
        const float trem = static_cast<float>(1 - tremolo * (0.5 + 0.5 * std::sin(TwoPi * 6 * t)));
        w[i] = s * 0.5f * trem * Gate(t, 0.008, held, 0.05) * v;
    }
    return w;
}

// The partials stand at the uneven ratios of a freely vibrating bar, and the higher ones fade
// sooner, so the note grows purer as it rings. Held time counts up to 0.8 s, for at most 2.1 s in
// all.
Wave Glass(double hz, double held, float v) {
    Wave w(R, std::min(held, 0.8) + 1.3);
    Oscillator p1(Shape::Sine, R), p2(Shape::Sine, R), p3(Shape::Sine, R), p4(Shape::Sine, R);
    const double end = w.seconds();
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        const float s = p1.Next(hz) * Decay(t, 0.9) + 0.45f * p2.Next(hz * 2.76) * Decay(t, 0.4) +
                        0.25f * Audible(hz * 5.4) * p3.Next(hz * 5.4) * Decay(t, 0.18) +
                        0.12f * Audible(hz * 8.93) * p4.Next(hz * 8.93) * Decay(t, 0.08);
        w[i] = s * AttackRelease(t, 0.003, 0.1, end) * v;
    }
    return w;
}

Wave Reed(double hz, double held, float v) {
    Wave w(R, held + 0.08);
    Oscillator osc(Shape::Square, R), lfo(Shape::Sine, R);
    // These frequencies stay put whatever the note, so the nasal colour belongs to the instrument
    // rather than to the pitch. The low-pass path puts back the low end that the band removes.
    Biquad nose(Kind::BandPass, R, 1150, 1.6), body(Kind::LowPass, R, 2400, 0.7);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        const float s = osc.Next(hz * Vibrato(lfo, t, 4.8, 0.005, 0.12), 0.3);
        w[i] = (1.6f * nose.Process(s) + 0.35f * body.Process(s)) * Gate(t, 0.025, held, 0.08) * v;
    }
    return w;
}

// The ratio is close to the square root of 2, so the overtones miss the harmonic series, and the
// index drops from 3.6 towards 0.6 faster than in Bell, for a harsher, shorter clang.
Wave Metal(double hz, double held, float v) {
    Wave w(R, std::min(held, 0.4) + 0.6);
    FmPair fm(hz, 1.414);
    const double end = w.seconds();
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        w[i] = fm.Next(0.6 + 3.0 * std::exp(-t / 0.07)) * Decay(t, 0.3) * AttackRelease(t, 0.001, 0.08, end) * v;
    }
    return w;
}

Wave FuzzLead(double hz, double held, float v) {
    Wave w(R, held + 0.06);
    Oscillator a(Shape::Saw, R), b(Shape::Square, R, 0.3);
    Biquad tame(Kind::LowPass, R, 2600, 0.8);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        // The oscillators are summed before the tanh so that they distort each other, and the
        // low-pass follows it to trim the harsh overtones this creates. Filtering first would
        // leave those in.
        const float raw = std::tanh(3.0f * (a.Next(hz) + 0.5f * b.Next(hz * 1.006)));
        w[i] = tame.Process(raw) * 0.6f * Gate(t, 0.004, held, 0.06) * v;
    }
    return w;
}

// Three saws spread 0.8% apart thicken the note, and a quieter one an octave down adds weight. The
// factor 0.35 brings their combined weight of 3.4 down to about 1.2.
Wave SuperSaw(double hz, double held, float v) {
    Wave w(R, held + 0.08);
    Oscillator a(Shape::Saw, R), b(Shape::Saw, R, 0.33), c(Shape::Saw, R, 0.66), sub(Shape::Saw, R);
    Biquad tone(Kind::LowPass, R, 3200, 0.7);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        const float s = a.Next(hz * 0.992) + b.Next(hz) + c.Next(hz * 1.008) + 0.4f * sub.Next(hz * 0.5);
        w[i] = tone.Process(s) * 0.35f * Gate(t, 0.005, held, 0.08) * v;
    }
    return w;
}

Wave Chip(double hz, double held, float v) {
    Wave w(R, held + 0.03);
    Oscillator osc(Shape::Square, R);
    Biquad soften(Kind::LowPass, R, 4200, 0.7);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        // At t = 0 this is twice hz; after 12 ms it is about 1.37 times hz.
        const double f = hz * (1 + std::exp(-t / 0.012));  // an octave above, falling in at once
        w[i] = soften.Process(osc.Next(f)) * 0.55f * Gate(t, 0.002, held, 0.03) * (0.75f + 0.25f * Decay(t, 0.08)) * v;
    }
    return w;
}

// Three fixed bands act as the resonances of a mouth: the saw's pitch moves beneath them while the
// vowel stays the same.
Wave VoiceNote(double hz, double held, float v) {
    Wave w(R, held + 0.12);
    Oscillator osc(Shape::Saw, R), lfo(Shape::Sine, R);
    Biquad f1(Kind::BandPass, R, 650, 4), f2(Kind::BandPass, R, 1080, 5), f3(Kind::BandPass, R, 2450, 6);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        const float s = osc.Next(hz * Vibrato(lfo, t, 5.2, 0.007, 0.12));
        w[i] = (1.8f * f1.Process(s) + 1.2f * f2.Process(s) + 0.6f * f3.Process(s)) * Gate(t, 0.04, held, 0.12) * v;
    }
    return w;
}

Wave Growl(double hz, double held, float v) {
    Wave w(R, held + 0.06);
    Oscillator a(Shape::Saw, R), b(Shape::Square, R);
    Biquad wah(Kind::BandPass, R, 400, 3), body(Kind::LowPass, R, 900, 0.7);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        // The centre climbs from 450 Hz to 1950 at 0.15 s and is back at 450 by 0.3 s. The min
        // holds it there; otherwise the sine would go negative and the sweep would carry on below.
        if (i % 16 == 0) wah.SetFrequency(450 + 1500 * std::sin(std::numbers::pi * std::min(1.0, t / 0.3)));
        const float s = a.Next(hz) + 0.5f * b.Next(hz * 0.5);
        w[i] = std::tanh(2.5f * wah.Process(s) + 0.6f * body.Process(s)) * 0.7f * Gate(t, 0.004, held, 0.06) * v;
    }
    return w;
}

Wave Whistle(double hz, double held, float v) {
    Wave w(R, held + 0.1);
    Oscillator a(Shape::Sine, R), b(Shape::Sine, R), lfo(Shape::Sine, R);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        // The exponent is in octaves, so -1.5 / 12 starts the note one and a half semitones flat,
        // at about 0.917 of its pitch. After 30 ms roughly half a semitone is left.
        const double slide = std::pow(2.0, -1.5 / 12 * std::exp(-t / 0.03));
        const double f = hz * slide * Vibrato(lfo, t, 5.5, 0.008, 0.1);
        w[i] = (a.Next(f) + 0.12f * b.Next(f * 2)) * Gate(t, 0.03, held, 0.1) * v;
    }
    return w;
}

// As in the other three basses, the wave is 0.05 s longer than held but the release takes 0.04, so
// it ends on about 10 ms of silence.
Wave SubBass(double hz, double held, float v) {
    Wave w(R, held + 0.05);
    Oscillator osc(Shape::Sine, R);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        // Driven so that a phone's small speaker, which cannot play the fundamental, still
        // carries its overtones.
        w[i] = std::tanh(2.2f * osc.Next(hz)) * Gate(t, 0.005, held, 0.04) * v;
    }
    return w;
}

Wave RoundBass(double hz, double held, float v) {
    Wave w(R, held + 0.05);
    Oscillator osc(Shape::Triangle, R), thump(Shape::Sine, R);
    Biquad soft(Kind::LowPass, R, 1000, 0.7);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        // The octave thump is added after the filter, so its short attack is not dulled; it is
        // what defines the start of the note.
        const float s = soft.Process(osc.Next(hz)) * (0.65f + 0.35f * Decay(t, 0.15)) + 0.5f * thump.Next(hz * 2) * Decay(t, 0.03);
        w[i] = s * Gate(t, 0.004, held, 0.04) * v;
    }
    return w;
}

Wave SawBass(double hz, double held, float v) {
    Wave w(R, held + 0.05);
    Oscillator osc(Shape::Saw, R);
    Biquad tone(Kind::LowPass, R, 1400, 1.3);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        // The cutoff falls from 1520 Hz towards 220, so each note opens bright and closes quickly
        // into a dull hum.
        if (i % 16 == 0) tone.SetFrequency(220 + 1300 * std::exp(-t / 0.09));
        w[i] = tone.Process(osc.Next(hz)) * (0.55f + 0.45f * Decay(t, 0.2)) * Gate(t, 0.003, held, 0.04) * v;
    }
    return w;
}

Wave FuzzBass(double hz, double held, float v) {
    Wave w(R, held + 0.05);
    Oscillator a(Shape::Saw, R), b(Shape::Saw, R, 0.5);
    Biquad tame(Kind::LowPass, R, 1500, 0.9);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = T(i);
        // The second saw is 0.8% sharp: at 55 Hz that is 0.44 Hz, a slow churn which the shared
        // tanh makes rougher.
        const float raw = std::tanh(2.6f * (a.Next(hz) + 0.6f * b.Next(hz * 1.008)));
        w[i] = tame.Process(raw) * 0.8f * Gate(t, 0.003, held, 0.04) * v;
    }
    return w;
}

// One voice of a chord.
Wave PadVoice(PadTone tone, double hz, double held) {
    // Voices take no velocity, so the level of a pad is left to the caller. Each case makes its
    // wave longer than held by at least its release time; change both numbers together or the tail
    // is cut off.
    switch (tone) {
        case PadTone::None: break;
        case PadTone::Warm: {
            Wave w(R, held + 0.6);
            Oscillator a(Shape::Saw, R), b(Shape::Saw, R, 0.37);
            Biquad warm(Kind::LowPass, R, 1300, 0.7);
            for (std::size_t i = 0; i < w.size(); ++i)
                w[i] = warm.Process(a.Next(hz * 0.997) + b.Next(hz * 1.003)) * Gate(T(i), 0.25, held, 0.6);
            return w;
        }
        case PadTone::Glass: {
            Wave w(R, held + 0.9);
            Oscillator a(Shape::Sine, R), b(Shape::Sine, R, 0.25), c(Shape::Sine, R);
            for (std::size_t i = 0; i < w.size(); ++i) {
                const double t = T(i);
                // Only the third harmonic shimmers, between half and full strength at 0.7 Hz, so
                // the fundamental stays steady.
                const float shimmer = static_cast<float>(0.75 + 0.25 * std::sin(TwoPi * 0.7 * t));
                w[i] = (a.Next(hz * 0.998) + b.Next(hz * 1.002) + 0.3f * c.Next(hz * 3) * shimmer) * 0.8f *
                       Gate(t, 0.4, held, 0.9);
            }
            return w;
        }
        case PadTone::Choir: {
            Wave w(R, held + 0.6);
            Oscillator a(Shape::Saw, R), lfo(Shape::Sine, R);
            Biquad f1(Kind::BandPass, R, 700, 4), f2(Kind::BandPass, R, 1150, 5);
            for (std::size_t i = 0; i < w.size(); ++i) {
                const double t = T(i);
                const float s = a.Next(hz * Vibrato(lfo, t, 4.5, 0.004, 0.2));
                // The small unfiltered share keeps some of the fundamental, which the two bands
                // would thin out on low notes.
                w[i] = (2.2f * f1.Process(s) + 1.4f * f2.Process(s) + 0.2f * s) * Gate(t, 0.3, held, 0.6);
            }
            return w;
        }
        case PadTone::Organ: return OrganNote(hz, held, 1.0f, 0.1);
        // An attack of 8 ms against 0.25 s or more for Warm, Glass and Choir makes this the pad
        // for short, rhythmic chords.
        case PadTone::Strings: {
            Wave w(R, held + 0.1);
            Oscillator a(Shape::Saw, R), b(Shape::Saw, R, 0.3), c(Shape::Saw, R, 0.7);
            Biquad bright(Kind::LowPass, R, 2200, 0.8);
            for (std::size_t i = 0; i < w.size(); ++i) {
                const float s = a.Next(hz * 0.994) + b.Next(hz) + c.Next(hz * 1.006);
                w[i] = bright.Process(s) * 0.6f * Gate(T(i), 0.008, held, 0.1);
            }
            return w;
        }
    }
    return Wave(R, std::size_t{0});
}

}  // namespace

Wave PlayNote(Timbre timbre, double note, double held, float velocity) {
    const double hz = NoteHz(note);
    switch (timbre) {
        case Timbre::Bell: return Bell(hz, held, velocity);
        case Timbre::Marimba: return Marimba(hz, held, velocity);
        case Timbre::Flute: return Flute(hz, held, velocity);
        case Timbre::Pulse: return PulseLead(hz, held, velocity);
        case Timbre::Pluck: return Pluck(hz, held, velocity);
        case Timbre::Brass: return Brass(hz, held, velocity);
        case Timbre::Organ: return OrganNote(hz, held, velocity, 0.25);
        case Timbre::Glass: return Glass(hz, held, velocity);
        case Timbre::Reed: return Reed(hz, held, velocity);
        case Timbre::Metal: return Metal(hz, held, velocity);
        case Timbre::Fuzz: return FuzzLead(hz, held, velocity);
        case Timbre::SuperSaw: return SuperSaw(hz, held, velocity);
        case Timbre::Chip: return Chip(hz, held, velocity);
        case Timbre::Voice: return VoiceNote(hz, held, velocity);
        case Timbre::Growl: return Growl(hz, held, velocity);
        case Timbre::Whistle: return Whistle(hz, held, velocity);
        case Timbre::SubBass: return SubBass(hz, held, velocity);
        case Timbre::RoundBass: return RoundBass(hz, held, velocity);
        case Timbre::SawBass: return SawBass(hz, held, velocity);
        case Timbre::FuzzBass: return FuzzBass(hz, held, velocity);
    }
    // Reached only by a value outside the cases above. The size_t zero asks for no samples, as
    // opposed to a double, which would mean seconds.
    return Wave(R, std::size_t{0});
}

// Levels are summed without dividing by the number of notes, so fuller chords come out louder. No
// notes, or PadTone::None, give an empty wave.
Wave PlayChord(PadTone tone, const std::vector<int>& notes, double held) {
    Wave chord(R, std::size_t{0});
    for (int note : notes) {
        Wave voice = PadVoice(tone, NoteHz(note), held);
        // A voice's length depends only on tone and held, so all voices of a chord match and
        // growth happens just once, when the first one meets the empty chord.
        if (chord.size() < voice.size()) {
            Wave grown(R, voice.size());
            grown.Mix(chord, 0, 1.0f);
            chord = std::move(grown);
        }
        chord.Mix(voice, 0, 1.0f);
    }
    return chord;
}

}  // namespace synth
