#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Wave.h"

namespace synth {

constexpr int MusicRate = 22050;

// A music loop: a chord progression over a beat, rendered so that its end runs straight into
// its start (every note's tail that passes the end comes in again at the beginning).
class Song {
public:
    enum class Style { Calm, Driving, Tense };
    struct Chord {
        int root;  // MIDI note of the root in the fourth octave (60 is middle C)
        bool minor;
    };

    Song(Style style, double bpm, int bars, std::vector<Chord> progression, std::uint32_t seed);
    Wave Render() const;

private:
    long BeatSample(double beat) const;
    void AddPad(Wave& mix, int bar, const Chord& chord) const;
    void AddBass(Wave& mix, int bar, const Chord& chord) const;
    void AddArpeggio(Wave& mix, int bar, const Chord& chord) const;
    void AddDrums(Wave& mix, int bar) const;

    Style style_;
    double bpm_;
    int bars_;
    std::vector<Chord> progression_;
    std::uint32_t seed_;
};

}  // namespace synth
