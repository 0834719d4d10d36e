#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "DrumSounds.h"
#include "Instruments.h"
#include "Track.h"
#include "Wave.h"

namespace synth {

// Every music track is levelled to this heard RMS (Wave::HeardRms), its peaks kept under the ceiling.
constexpr float MusicRms = 0.12f;
constexpr float MusicCeiling = 0.94f;

// Plays a Track into a music loop whose end runs straight into its start: every note's tail
// that passes the end comes in again at the beginning, and the master steps work sample by
// sample, so there is no seam.
class Song {
public:
    explicit Song(Track track);
    Wave Render();
    int bars() const;
    double seconds() const;

private:
    // The same note or chord comes back bar after bar: each is rendered once per song.
    class NoteCache {
    public:
        const Wave& Note(Timbre timbre, int note, double held, float velocity);
        const Wave& Chord(PadTone tone, const std::vector<int>& notes, double held);

    private:
        std::map<std::tuple<Timbre, int, long, int>, Wave> notes_;
        std::map<std::tuple<PadTone, std::vector<int>, long>, Wave> chords_;
    };

    struct Note {
        int step;    // from the start of the section
        int length;  // in steps
        int degree;  // scale degree from the tonic, across octaves
        float velocity;
    };

    int StepsPerBar() const { return 4 * track_.stepsPerBeat; }
    double StepSeconds() const { return 60.0 / track_.bpm / track_.stepsPerBeat; }
    long StepSample(long step) const;
    int ScaleNote(int degree) const;
    int ChordDegree(int bar) const;
    std::vector<int> ChordTones(int bar) const;  // root, third, fifth (and seventh) as MIDI notes
    std::vector<Note> Tune(char which) const;

    void AddPad(Wave& mix, int bar);
    void AddBass(Wave& mix, int bar, bool breakdown);
    void AddArpeggio(Wave& mix, int bar);
    void AddDrums(Wave& mix, const DrumSounds& kit, int bar, bool lastOfSection, bool breakdown);
    void AddTune(Wave& leadBus, const std::vector<Note>& tune, int firstBar, float gain);

    Track track_;
    NoteCache cache_;
};

}  // namespace synth
