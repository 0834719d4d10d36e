/*
 * Renders a Track into one seamless loop. The constructor checks the step strings, so that the Add
 * methods can index them without further tests. Render then walks the form bar by bar, adding pad,
 * bass, arpeggio and drums to the mix, while the tune goes to a bus of its own from which the
 * echoes are made. The parts take their start times from StepSample and their pitches from
 * ScaleNote, which keeps them on one grid and in one key. Random choices come from the track's
 * seed, so a track renders the same each time.
 */
#include "Song.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Noise.h"

namespace synth {

namespace {

constexpr int R = MusicRate;

// Rounds down where plain division rounds towards zero: -1 by 7 gives -1, not 0. ScaleNote relies
// on this for degrees below the tonic.
int FloorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

float StepVelocity(char c) {
    switch (c) {
        case 'X': return 1.0f;
        case 'x': return 0.7f;
        case 'o': return 0.35f;
        default: return 0.0f;
    }
}

// Brings `note` into the octave that starts at `low`.
int IntoOctave(int note, int low) { return low + ((note - low) % 12 + 12) % 12; }

}  // namespace

// The key holds the length in whole samples and the velocity in thousandths, and the note is
// played from those rounded values, so the result does not depend on which caller asked first. Map
// entries do not move, so a returned reference stays valid while later notes are added.
const Wave& Song::NoteCache::Note(Timbre timbre, int note, double held, float velocity) {
    const long samples = std::lround(held * R);
    const int level = static_cast<int>(std::lround(velocity * 1000));
    auto [at, added] = notes_.try_emplace({timbre, note, samples, level}, R, std::size_t{0});
    if (added) at->second = PlayNote(timbre, note, static_cast<double>(samples) / R, static_cast<float>(level) / 1000);
    return at->second;
}

const Wave& Song::NoteCache::Chord(PadTone tone, const std::vector<int>& notes, double held) {
    const long samples = std::lround(held * R);
    auto [at, added] = chords_.try_emplace({tone, notes, samples}, R, std::size_t{0});
    if (added) at->second = PlayChord(tone, notes, static_cast<double>(samples) / R);
    return at->second;
}

// An empty part is allowed and stays silent. Parts read bar by bar must be exactly one bar long,
// while a lead rhythm may span several: with 16 steps a bar, 32 characters pass and 24 throw.
Song::Song(Track track) : track_(std::move(track)) {
    const int steps = StepsPerBar();
    auto check = [&](const std::string& part, const char* what, bool perBar) {
        if (part.empty()) return;
        if (perBar ? part.size() != static_cast<size_t>(steps) : part.size() % static_cast<size_t>(steps) != 0)
            throw std::invalid_argument(track_.name + ": " + what + " does not fit " + std::to_string(steps) +
                                        " steps a bar");
    };
    // ScaleNote indexes the scale with 0 to 6, and the progression's size and the tempo are used
    // as divisors.
    if (track_.scale.size() != 7 || track_.progression.empty() || track_.form.empty() || track_.bpm <= 0)
        throw std::invalid_argument(track_.name + ": needs a 7-note scale, a progression, a form and a tempo");
    check(track_.bass, "bass", true);
    check(track_.arp, "arp", true);
    check(track_.padRhythm, "padRhythm", true);
    check(track_.leadRhythm, "leadRhythm", false);
    check(track_.leadRhythmB, "leadRhythmB", false);
    for (const DrumPattern* p : {&track_.drums, &track_.fill})
        for (const std::string* part : {&p->kick, &p->snare, &p->hat, &p->openHat, &p->perc}) check(*part, "a drum part", true);
}

int Song::bars() const { return static_cast<int>(track_.form.size() * track_.progression.size()); }

double Song::seconds() const { return bars() * 4 * 60.0 / track_.bpm; }

// Rounds from the start of the song rather than adding up rounded steps, so timing does not drift.
// At 120 bpm with four steps a beat, a step is 2756.25 samples: step 4 falls on 11025, and step 1
// with a swing of 0.5 moves from 2756 to 4134.
long Song::StepSample(long step) const {
    // Swing pushes every second sixteenth late; triplet grids already roll.
    const double late = track_.stepsPerBeat == 4 && step % 2 == 1 ? track_.swing : 0.0;
    return std::lround((static_cast<double>(step) + late) * StepSeconds() * R);
}

// With tonic 60 in Major, degree 9 is octave 1 plus scale[2], note 76; degree -1 is octave -1 plus
// scale[6], note 59.
int Song::ScaleNote(int degree) const {
    const int octave = FloorDiv(degree, 7);
    return track_.tonic + 12 * octave + track_.scale[static_cast<size_t>(degree - 7 * octave)];
}

// Each section is one whole pass through the progression, so a bar counted from the section's
// start (Tune) and one counted from the song's start (the Add methods) give the same chord.
int Song::ChordDegree(int bar) const { return track_.progression[static_cast<size_t>(bar) % track_.progression.size()]; }

// Stacks every other scale degree, so the mode decides between major and minor: degree 1 in Major
// on 60 gives 62, 65, 69, a minor chord.
std::vector<int> Song::ChordTones(int bar) const {
    const int d = ChordDegree(bar);
    std::vector<int> tones{ScaleNote(d), ScaleNote(d + 2), ScaleNote(d + 4)};
    if (track_.sevenths) tones.push_back(ScaleNote(d + 6));
    return tones;
}

// Composes one section's tune as a random walk over scale degrees, with the rhythm string deciding
// where notes start. An empty rhythm gives no notes.
std::vector<Song::Note> Song::Tune(char which) const {
    const std::string& rhythm = which == 'B' && !track_.leadRhythmB.empty() ? track_.leadRhythmB : track_.leadRhythm;
    std::vector<Note> tune;
    if (rhythm.empty()) return tune;
    // Mixing in the letter gives A and B different walks from one seed. Each draw shifts the ones
    // after it, so adding or removing one changes the rest of the tune.
    Noise rng(track_.seed * 7919u + static_cast<std::uint32_t>(which));
    const int steps = StepsPerBar();
    const int bars = static_cast<int>(track_.progression.size());
    // The B tune sits higher, so the loop climbs before it comes round again.
    int low = which == 'B' ? 1 : -2, high = which == 'B' ? 11 : 8;
    // Kept between G3 and E6 whatever the key: lower it muddies the pad, higher it shrills.
    while (ScaleNote(high) + 12 * track_.leadOctave > 88) --high;
    while (ScaleNote(low) + 12 * track_.leadOctave < 55) ++low;
    int degree = which == 'B' ? 4 : 2;
    bool sounding = false;
    for (int s = 0; s < bars * steps; ++s) {
        const int bar = s / steps, inBar = s % steps;
        char c = rhythm[static_cast<size_t>(s) % rhythm.size()];
        // The phrase breathes out: its last bar holds its first note instead of running on.
        if (bar == bars - 1 && inBar >= steps / 2) c = sounding ? '-' : '.';
        // A hold with nothing sounding falls through to the test below and counts as a rest.
        if (c == '-' && sounding) {
            ++tune.back().length;
            continue;
        }
        if (c != 'x') {
            sounding = false;
            continue;
        }
        const float r = rng.Unit();
        // Single steps make up 60 percent of the moves and leaps of two 24; the rest are repeats,
        // a jump up of four or a drop of three.
        int move = r < 0.3f ? -1 : r < 0.6f ? 1 : r < 0.72f ? -2 : r < 0.84f ? 2 : r < 0.9f ? 0 : r < 0.95f ? 4 : -3;
        int next = degree + move;
        // A move past the edge turns back: from degree 10 with high at 11, a move of 4 goes to 6
        // instead of 14.
        if (next > high) next = degree - std::abs(move);
        if (next < low) next = degree + std::abs(move);
        const bool strong = inBar % track_.stepsPerBeat == 0;
        const bool cadence = bar == bars - 1 && inBar == 0;
        if (strong || cadence) {
            // On the beat the tune lands on a chord tone; at the end of the phrase on the root.
            const int chord = ((ChordDegree(bar) % 7) + 7) % 7;
            // Compares degrees within one octave, so a chord tone counts in whichever octave the
            // tune is.
            auto fits = [&](int d) {
                const int k = ((d - chord) % 7 + 7) % 7;
                return cadence ? k == 0 : k == 0 || k == 2 || k == 4;
            };
            // Looks outwards for the nearest fitting degree, trying the direction of the move
            // first, and may pass the range by one. At a cadence on chord 0, a rising move to 9
            // tries 10, 8 and 11, then settles on 7. If nothing fits, the note stays where it was.
            for (int reach = 0; reach <= 3; ++reach) {
                const int toward = move >= 0 ? 1 : -1;
                if (fits(next + toward * reach) && next + toward * reach <= high + 1) {
                    next += toward * reach;
                    break;
                }
                if (fits(next - toward * reach) && next - toward * reach >= low - 1) {
                    next -= toward * reach;
                    break;
                }
            }
        }
        degree = next;
        tune.push_back({s, 1, degree, strong ? 1.0f : 0.78f + 0.12f * rng.Unit()});
        sounding = true;
    }
    return tune;
}

void Song::AddPad(Wave& mix, int bar) {
    if (track_.pad == PadTone::None) return;
    // The window runs from tonic - 5 to tonic + 6. With tonic 60 in Major, the chord on degree 4
    // turns from 67, 71, 74 into 55, 59, 62, close to the tonic chord's 60, 64, 55.
    std::vector<int> voiced;
    // Every chord in the same octave window: the voices move by small steps from chord to chord.
    for (int note : ChordTones(bar)) voiced.push_back(IntoOctave(note, track_.tonic - 5));
    // A seventh a step from another voice would grind in this low register: it goes up an octave.
    if (voiced.size() > 3)
        for (size_t i = 0; i < 3; ++i)
            if (std::abs(voiced[3] - voiced[i]) <= 2) voiced[3] += 12;
    const int steps = StepsPerBar();
    const long first = static_cast<long>(bar) * steps;
    if (track_.padRhythm.empty()) {
        const Wave& chord = cache_.Chord(track_.pad, voiced, 4 * 60.0 / track_.bpm);
        mix.Mix(chord, StepSample(first), track_.padGain, true);
        return;
    }
    // Longer than a step, so stabs on neighbouring steps overlap.
    const Wave& stab = cache_.Chord(track_.pad, voiced, 1.4 * StepSeconds());
    for (int s = 0; s < steps; ++s)
        if (track_.padRhythm[static_cast<size_t>(s)] == 'x') mix.Mix(stab, StepSample(first + s), track_.padGain, true);
}

void Song::AddBass(Wave& mix, int bar, bool breakdown) {
    if (track_.bass.empty()) return;
    const int d = ChordDegree(bar);
    const int root = IntoOctave(ScaleNote(d), 36);  // C2..B2: low, but still heard on a small speaker
    const int steps = StepsPerBar();
    const long first = static_cast<long>(bar) * steps;
    // A breakdown swaps the line for one soft root held for most of the bar.
    if (breakdown) {
        mix.Mix(cache_.Note(track_.bassTone, root, 4 * 60.0 / track_.bpm * 0.95, 0.6f), StepSample(first), track_.bassGain, true);
        return;
    }
    const std::string& line = track_.bass;
    for (int s = 0; s < steps; ++s) {
        int note;
        // The root has been moved to a low octave, so the other notes are reached by their
        // distance from it in the scale. With d = 4 on tonic 60 in Major, the root 67 becomes 43,
        // '3' gives 47 and '7' gives 41.
        switch (line[static_cast<size_t>(s)]) {
            case '1': note = root; break;
            case '3': note = root + ScaleNote(d + 2) - ScaleNote(d); break;
            case '5': note = root + ScaleNote(d + 4) - ScaleNote(d); break;
            case '8': note = root + 12; break;
            case '7': note = root - (ScaleNote(d) - ScaleNote(d - 1)); break;
            // Also skips '-', which the note before it has already counted into its length. Holds
            // do not cross the bar line.
            default: continue;
        }
        int length = 1;
        while (s + length < steps && line[static_cast<size_t>(s + length)] == '-') ++length;
        const float velocity = s % track_.stepsPerBeat == 0 ? 1.0f : 0.8f;
        mix.Mix(cache_.Note(track_.bassTone, note, length * StepSeconds() * 0.9, velocity), StepSample(first + s),
                track_.bassGain, true);
    }
}

void Song::AddArpeggio(Wave& mix, int bar) {
    if (track_.arp.empty()) return;
    std::vector<int> tones;
    for (int note : ChordTones(bar)) tones.push_back(IntoOctave(note, track_.tonic + 7));
    // After folding, the digits pick tones by height, not by their role in the chord: the tonic
    // chord on 60 becomes 67, 72, 76, so '0' plays the fifth. With sevenths there are four tones,
    // and the resize drops the highest.
    std::sort(tones.begin(), tones.end());
    tones.resize(3);
    tones.push_back(tones[0] + 12);
    const int steps = StepsPerBar();
    const long first = static_cast<long>(bar) * steps;
    for (int s = 0; s < steps; ++s) {
        const char c = track_.arp[static_cast<size_t>(s)];
        if (c < '0' || c > '3') continue;
        const float velocity = s % track_.stepsPerBeat == 0 ? 1.0f : 0.75f;
        mix.Mix(cache_.Note(track_.arpTone, tones[static_cast<size_t>(c - '0')], 1.5 * StepSeconds(), velocity),
                StepSample(first + s), track_.arpGain, true);
    }
}

void Song::AddDrums(Wave& mix, const DrumSounds& kit, int bar, bool lastOfSection, bool breakdown) {
    const DrumPattern& beat = track_.drums;
    const DrumPattern& fill = track_.fill;
    // The fill replaces the beat part by part, so a fill with only a snare leaves the other drums
    // playing as before.
    auto part = [&](const std::string& main, const std::string& last) -> const std::string& {
        return lastOfSection && !last.empty() ? last : main;
    };
    // Seeded per bar, so a change in one bar leaves the loudness variations of the others alone.
    // Within a bar the parts share the draws in the order they are played.
    Noise feel(track_.seed * 131u + static_cast<std::uint32_t>(bar));
    const long first = static_cast<long>(bar) * StepsPerBar();
    auto play = [&](const Wave& hit, const std::string& steps, float gain) {
        for (size_t s = 0; s < steps.size(); ++s) {
            const float v = StepVelocity(steps[s]);
            if (v > 0) mix.Mix(hit, StepSample(first + static_cast<long>(s)), gain * v * (0.94f + 0.06f * feel.Unit()), true);
        }
    };
    const float g = track_.drumGain;
    // A breakdown keeps only the light parts, and its fill brings the beat back in.
    if (!breakdown || lastOfSection) {
        play(kit.kick, part(beat.kick, fill.kick), 0.62f * g);
        play(kit.snare, part(beat.snare, fill.snare), 0.34f * g);
        play(kit.openHat, part(beat.openHat, fill.openHat), 0.1f * g);
    }
    play(kit.hat, part(beat.hat, fill.hat), 0.13f * g);
    play(kit.perc, part(beat.perc, fill.perc), 0.22f * g);
}

// Steps in the tune count from its section's start, so one composed tune serves each section that
// uses it.
void Song::AddTune(Wave& leadBus, const std::vector<Note>& tune, int firstBar, float gain) {
    const long first = static_cast<long>(firstBar) * StepsPerBar();
    for (const Note& n : tune) {
        const int midi = ScaleNote(n.degree) + 12 * track_.leadOctave;
        leadBus.Mix(cache_.Note(track_.lead, midi, n.length * StepSeconds() * 0.92, n.velocity), StepSample(first + n.step),
                    gain, true);
    }
}

Wave Song::Render() {
    // The step just past the last bar marks the loop's length. Its number is even, so swing never
    // stretches the loop.
    const auto total = static_cast<std::size_t>(StepSample(static_cast<long>(bars()) * StepsPerBar()));
    Wave mix(R, total), leadBus(R, total);
    const DrumSounds kit(track_.kit, track_.seed);
    const std::vector<Note> tuneA = Tune('A'), tuneB = Tune('B');
    const int perSection = static_cast<int>(track_.progression.size());
    for (size_t section = 0; section < track_.form.size(); ++section) {
        const char kind = track_.form[section];
        const int firstBar = static_cast<int>(section) * perSection;
        const bool breakdown = kind == 'D';
        for (int b = 0; b < perSection; ++b) {
            const int bar = firstBar + b;
            AddPad(mix, bar);
            AddBass(mix, bar, breakdown);
            if (!breakdown) AddArpeggio(mix, bar);
            AddDrums(mix, kit, bar, b == perSection - 1, breakdown);
        }
        // A breakdown plays the A tune a little softer; 'G' matches neither test and gets no tune.
        if (kind == 'A' || kind == 'D') AddTune(leadBus, tuneA, firstBar, kind == 'D' ? 0.85f : 1.0f);
        if (kind == 'B') AddTune(leadBus, tuneB, firstBar, 1.0f);
    }
    mix.Mix(leadBus, 0, track_.leadGain, true);
    if (track_.echo > 0) {
        const long delay = std::lround(track_.echo * 60.0 / track_.bpm * R);
        float echoGain = track_.leadGain;
        // The echoes fall to 0.38, 0.144 and 0.055 of the lead's level. They are made from the
        // finished bus, so those of the last notes run on into the loop's start.
        for (int k = 1; k <= 3; ++k) mix.Mix(leadBus, delay * k, echoGain *= 0.38f, true);
    }
    // Driving the mix changes its loudness and peaks, so levelling has to come last.
    mix.Saturate(track_.drive);
    mix.Level(MusicRms, MusicCeiling);
    return mix;
}

}  // namespace synth
