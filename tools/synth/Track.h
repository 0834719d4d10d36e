#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// The instruments a track can pick for its lead, arpeggio and bass lines.
enum class Timbre {
    Bell,     // FM bell: bright strike, long shimmering tail
    Marimba,  // wooden bar: sine with a knock and a quick fade
    Flute,    // breathy sine with a slow vibrato
    Pulse,    // thin, moving pulse wave
    Pluck,    // saw through a closing filter
    Brass,    // two detuned saws, the filter opening as the note swells
    Organ,    // drawbar sines with a tremolo
    Glass,    // inharmonic partials: cold and glassy
    Reed,     // pulse through a nasal formant
    Metal,    // clangy FM: struck iron
    Fuzz,     // driven saw and pulse: heavy
    SuperSaw, // a stack of detuned saws over a sub: wide and loud
    Chip,     // square with a blip of pitch at the start: bouncy
    Voice,    // a sung "ah" through formants
    Growl,    // saw through a wah that opens and closes on every note
    Whistle,  // pure tone that slides into its pitch, with vibrato
    // Bass only:
    SubBass,    // near-sine, round and deep
    RoundBass,  // triangle with a soft thump
    SawBass,    // filtered saw pluck
    FuzzBass,   // overdriven saw
};

// Held chords under the tune.
enum class PadTone { None, Warm, Glass, Choir, Organ, Strings };

// How the kick, snare, hats and the extra percussion of a track sound.
struct DrumKit {
    double kickFrom = 150, kickTo = 48, kickDecay = 0.11;  // pitch sweep (Hz) and decay (s)
    double snareBody = 185, snareDecay = 0.06, snareBright = 1200;  // body tone, noise decay, noise high-pass
    double hatCut = 6000, hatDecay = 0.02;
    enum class Perc { None, Rim, Shaker, Tom, Clap, Cowbell } perc = Perc::None;
};

// One bar of a drum part as a step string: 'X' accent, 'x' normal, 'o' ghost, anything else rest.
struct DrumPattern {
    std::string kick{}, snare{}, hat{}, openHat{}, perc{};
};

// Everything that makes one music loop what it is. One generator (Song) plays any of these; the
// table in Tracks.cpp lists the game's tracks.
struct Track {
    std::string name{};  // file under audio/music/
    int tonic{};         // MIDI note of the key's tonic near middle C (60)
    std::vector<int> scale{};  // semitone steps of the mode from the tonic (7 notes)
    double bpm{};
    int stepsPerBeat = 4;  // 4: sixteenths; 3: triplets (a rolling 12/8)
    double swing = 0;      // 0..0.5 of a step: how late every second sixteenth falls
    // Scale degrees (0 = tonic) of the chords, one per bar, repeated through each section.
    std::vector<int> progression{};
    bool sevenths = false;
    // Sections, each one pass through the progression: 'G' groove (no tune), 'A' and 'B' two
    // tunes, 'D' breakdown (no kick, snare or bass line; the tune over the pad).
    std::string form{};

    // Bass line per bar, one char per step: '1' root, '3' third, '5' fifth, '8' octave, '7' the
    // scale note below the root, '-' holds, anything else rests.
    std::string bass{};
    Timbre bassTone = Timbre::RoundBass;

    // The tune's rhythm (one bar or more, repeating): 'x' a note, '-' holds, '.' rests.
    std::string leadRhythm{};
    std::string leadRhythmB{};  // the B tune's rhythm; empty: the A rhythm
    Timbre lead = Timbre::Bell;
    int leadOctave = 1;  // octaves above the tonic
    double echo = 0;     // echo of the tune, in beats (0: none)

    // Chord-tone arpeggio per bar: '0'..'3' root, third, fifth, octave; anything else rests.
    std::string arp{};
    Timbre arpTone = Timbre::Pluck;

    PadTone pad = PadTone::Warm;
    std::string padRhythm{};  // empty: held chords; else stabs, 'x' per step

    DrumKit kit{};
    DrumPattern drums{};
    DrumPattern fill{};  // replaces `drums` in the last bar of every section; empty parts keep the beat

    // Mix: levels of the parts and how hard the whole is driven.
    float leadGain = 0.16f, arpGain = 0.07f, padGain = 0.05f, bassGain = 0.3f, drumGain = 1.0f;
    float drive = 1.3f;
    std::uint32_t seed = 1;
};

// Modes, as steps from the tonic.
namespace mode {
inline const std::vector<int> Major{0, 2, 4, 5, 7, 9, 11};
inline const std::vector<int> Lydian{0, 2, 4, 6, 7, 9, 11};
inline const std::vector<int> Mixolydian{0, 2, 4, 5, 7, 9, 10};
inline const std::vector<int> Dorian{0, 2, 3, 5, 7, 9, 10};
inline const std::vector<int> Minor{0, 2, 3, 5, 7, 8, 10};
inline const std::vector<int> Phrygian{0, 1, 3, 5, 7, 8, 10};
inline const std::vector<int> HarmonicMinor{0, 2, 3, 5, 7, 8, 11};
inline const std::vector<int> PhrygianDominant{0, 1, 4, 5, 7, 8, 10};
}  // namespace mode

// The game's music, in a fixed order.
std::vector<Track> Tracks();

}  // namespace synth
