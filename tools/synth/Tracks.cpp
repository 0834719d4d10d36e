/*
 * Builds the list of songs as plain data; no sound is made here. Each song has its own block,
 * where a fresh Track takes its name, key, scale and tempo from the initialiser, gets its parts
 * field by field and is copied into the list. Nothing set for one song reaches the next, and a
 * field left alone keeps its Track default. Step strings are 16 characters long, or 12 in the two
 * songs with stepsPerBeat = 3; either way they span four beats. Within each campaign bpm, drumGain
 * and drive all rise from song to song.
 */
#include "Track.h"

namespace synth {

// The game's music. Shore levels are major and bright, Ridge levels minor and sparse, each
// campaign gets faster, busier and harder-driven level by level, and the bosses (warden,
// storm-warden, the duel) are the heaviest of all. Step strings: see Track.h.
std::vector<Track> Tracks() {
    using P = DrumKit::Perc;
    std::vector<Track> list;

    // The menus: calm, in C, I-vi-IV-V.
    {
        // tonic is a MIDI note number, so 60 is middle C; the songs range from 50 to 64.
        // Designated initialisers must follow the order in which Track declares its fields, which
        // is why swing or stepsPerBeat comes after bpm.
        Track t{.name = "menu", .tonic = 60, .scale = mode::Major, .bpm = 96};
        // Chord roots are scale degrees counted from 0, one less than the Roman numerals: in C
        // major 0, 5, 3, 4 gives C, A, F, G.
        t.progression = {0, 5, 3, 4};
        t.form = "GAAB";
        // Bass digits start at 1, whereas arp digits and progression degrees start at 0. The bass
        // lines in this list use 1, 3, 5, 7 and 8, the arps 0 to 3.
        t.bass = "1-----5-1-------";
        t.bassTone = Timbre::RoundBass;
        t.leadRhythm = "x---x-x-x---....";
        t.leadRhythmB = "x-x-x---x-x-x---";
        t.lead = Timbre::Marimba;
        t.leadGain = 0.2f;
        t.arp = "0.1.2.3.2.1.0.1.";
        t.arpTone = Timbre::Pluck;
        t.arpGain = 0.06f;
        t.pad = PadTone::Warm;
        // With four steps to a beat, snare steps 4 and 12 (counting from 0) are beats two and
        // four. The hat falls halfway between beats, and the second kick, on step 10, comes half a
        // beat after beat three.
        t.drums = {.kick = "X.........x.....", .snare = "....x.......x...", .hat = "..o...o...o...o."};
        t.drumGain = 0.6f;
        t.drive = 1.2f;
        // No two songs share a seed: the menu has 11, the shore 101 to 105, the ridge 201 to 205,
        // free play 301 to 304 and the duel 401.
        t.seed = 11;
        list.push_back(t);
    }

    // Shore 1, landing: G major, a bell tune over a lazy swing.
    {
        // Only songs with 16 steps set swing, from 0.05 to 0.2; the 12-step ones already divide
        // the beat in three.
        Track t{.name = "landing", .tonic = 55, .scale = mode::Major, .bpm = 100, .swing = 0.12};
        t.progression = {0, 4, 5, 3};
        t.form = "GAAB";
        t.bass = "1--.5-..1--.3-5.";
        t.bassTone = Timbre::RoundBass;
        t.leadRhythm = "x.x.x---x.x.x---";
        t.leadRhythmB = "x-x-x-x-x---x.x.";
        t.lead = Timbre::Bell;
        t.echo = 0.75;
        t.pad = PadTone::Warm;
        t.drums = {.kick = "X.......X.......", .snare = "....x.......x...", .hat = "x.o.x.o.x.o.x.o."};
        // Repeats the usual snare on steps 4 and 12, then adds 14 and 15 to push into what
        // follows.
        t.fill = {.snare = "....x.......x.xx"};
        // Setting one member leaves the rest of the kit at its defaults.
        t.kit.snareBright = 1500;
        t.drumGain = 0.75f;
        t.drive = 1.2f;
        t.seed = 101;
        list.push_back(t);
    }

    // Shore 2, tide-pools: F major sevenths rolling in 12/8 under a breathy flute.
    {
        // Three steps to a beat make 12 steps four beats long. At 104 bpm a beat lasts 60 / 104 =
        // 0.577 s and a step 0.192 s. Patterns from a 16-step song cannot be copied in unchanged.
        Track t{.name = "tide-pools", .tonic = 53, .scale = mode::Major, .bpm = 104, .stepsPerBeat = 3};
        t.progression = {0, 3, 1, 4};
        t.sevenths = true;
        t.form = "GAAB";
        t.bass = "1-.5-.8-.5-.";
        t.bassTone = Timbre::RoundBass;
        t.leadRhythm = "x--x-.x-xx--";
        t.leadRhythmB = "x-xx-xx--x-.";
        t.lead = Timbre::Flute;
        t.echo = 1.0;
        t.arp = "0.2.3.2.1.2.";
        t.arpTone = Timbre::Marimba;
        t.arpGain = 0.09f;
        t.pad = PadTone::Warm;
        t.padGain = 0.035f;
        // The shaker plays exactly the two steps in each group of three that the hat leaves empty,
        // so together they cover all twelve.
        t.drums = {.kick = "X.....x.....", .snare = "......x.....", .hat = "x..x..x..x..", .perc = ".oo.oo.oo.oo"};
        t.fill = {.snare = "......x..xox"};
        // Assigning a braced list replaces the whole kit, and members it does not name return to
        // their defaults. A single-member change such as kit.perc must therefore come after such a
        // line, or it is lost.
        t.kit = {.kickDecay = 0.12, .snareBright = 1800, .perc = P::Shaker};
        t.drumGain = 0.8f;
        t.drive = 1.25f;
        t.seed = 102;
        list.push_back(t);
    }

    // Shore 3, the-camp: A mixolydian, a bouncing pulse lead and offbeat organ chops.
    {
        Track t{.name = "the-camp", .tonic = 57, .scale = mode::Mixolydian, .bpm = 112, .swing = 0.18};
        // Mixolydian lowers the seventh, so degree 6 is G, a whole tone below A. The roots run A,
        // G, D, A.
        t.progression = {0, 6, 3, 0};
        t.form = "GAABA";
        t.bass = "1.81..8.5.81..8.";
        t.bassTone = Timbre::SawBass;
        t.leadRhythm = "x.x.xx.x..x.x-x.";
        t.leadRhythmB = "x-x-x.x.x-x-xx..";
        t.lead = Timbre::Pulse;
        t.pad = PadTone::Organ;
        // The chops fall on steps 2, 6, 10 and 14, halfway between the beats, clear of the snare
        // on 4 and 12.
        t.padRhythm = "..x...x...x...x.";
        t.padGain = 0.06f;
        // The clap doubles the snare, so moving one backbeat means moving the other.
        t.drums = {.kick = "X.....x.X.......", .snare = "....X.......X...", .hat = "x.x.x.x.x.x.x.x.", .perc = "....x.......x..."};
        t.fill = {.snare = "....X.......XoXX"};
        t.kit.perc = P::Clap;
        t.drumGain = 0.85f;
        t.drive = 1.35f;
        t.seed = 103;
        list.push_back(t);
    }

    // Shore 4, watchtower: E dorian, brass over sixteenth hats and a cross-rhythm arpeggio.
    {
        Track t{.name = "watchtower", .tonic = 64, .scale = mode::Dorian, .bpm = 122, .swing = 0.05};
        t.progression = {0, 3, 0, 6};
        t.form = "GAABAB";
        t.bass = "1.11..1.5.11..8.";
        t.bassTone = Timbre::SawBass;
        t.leadRhythm = "x..x..x.x-x.x...";
        t.leadRhythmB = "x.x.x.x.x.xxx-..";
        t.lead = Timbre::Brass;
        // Only this song and ring set leadOctave, and they have the two highest tonics, 64 and 63.
        // Look at it again if the key changes.
        t.leadOctave = 0;
        // A note every three steps, on 0, 3, 6, 9, 12 and 15, drifts against the four-step beat.
        // As 16 is not a multiple of 3, the last note comes just one step before the pattern
        // starts over.
        t.arp = "0..1..2..0..1..2";
        t.arpTone = Timbre::Pluck;
        t.arpGain = 0.06f;
        t.pad = PadTone::Warm;
        t.drums = {.kick = "X...X...X...X..x", .snare = "....X.......X...", .hat = "xoxoxoxoxoxoxoxo", .openHat = "..............x."};
        // The fill's kick differs from the usual one only in dropping step 15, where the snare is
        // busy.
        t.fill = {.kick = "X...X...X...X...", .snare = "....X.......XXXX"};
        t.drumGain = 0.95f;
        t.drive = 1.45f;
        t.seed = 104;
        list.push_back(t);
    }

    // Shore boss, warden: C harmonic minor, fuzz lead, strings and a galloping bass.
    {
        Track t{.name = "warden", .tonic = 60, .scale = mode::HarmonicMinor, .bpm = 138};
        // The same degrees as the menu, but harmonic minor puts the roots on C, A flat, F and G,
        // where major gave C, A, F and G.
        t.progression = {0, 5, 3, 4};
        // The letter D occurs only in the forms of the three boss songs. Those are also the
        // longest, with seven or eight letters against four to six elsewhere.
        t.form = "GAABDAB";
        t.bass = "1..11..11..11.8.";
        t.bassTone = Timbre::FuzzBass;
        t.leadRhythm = "x.xx.xx.x-x-x...";
        t.leadRhythmB = "x-x-x-x-xxxxx-x-";
        t.lead = Timbre::Fuzz;
        t.leadGain = 0.14f;
        t.pad = PadTone::Strings;
        t.padGain = 0.04f;
        t.drums = {.kick = "X.x.X..xX.x.X..x", .snare = "....X.......X...", .hat = "x.x.x.x.x.x.x.x.", .openHat = "..x...x...x...x."};
        // The usual drums name no perc pattern, so the fill is the one place where this song
        // writes a part for the kit's tom.
        t.fill = {.snare = "....X...X.X.XXXX", .perc = "........X.x.X.x."};
        t.kit = {.kickFrom = 170, .kickTo = 50, .kickDecay = 0.14, .snareBody = 200, .snareDecay = 0.08,
                 .snareBright = 1000, .perc = P::Tom};
        t.drumGain = 1.1f;
        t.drive = 1.8f;
        t.seed = 105;
        list.push_back(t);
    }

    // Ridge 1, ascent: D minor, glass notes echoing over a half-time beat.
    {
        // The ridge opens slower than the shore, at 92 against 100 bpm, but its boss ends faster,
        // at 146 against 138.
        Track t{.name = "ascent", .tonic = 62, .scale = mode::Minor, .bpm = 92};
        t.progression = {0, 5, 2, 6};
        t.form = "GAAB";
        t.bass = "1-------5---1---";
        t.bassTone = Timbre::SubBass;
        t.bassGain = 0.26f;
        t.leadRhythm = "x-----x-x-----..";
        t.leadRhythmB = "x---x---x-x-x---";
        t.lead = Timbre::Glass;
        t.echo = 0.75;
        t.pad = PadTone::Glass;
        t.padGain = 0.045f;
        // The single snare on step 8, beat three, makes the half-time feel: at 92 bpm four beats
        // take 2.6 s, with one backbeat in them.
        t.drums = {.kick = "X.........X.....", .snare = "........x.......", .hat = "..o...o...o...o."};
        t.kit.hatCut = 7500;
        t.drumGain = 0.7f;
        t.drive = 1.2f;
        t.seed = 201;
        list.push_back(t);
    }

    // Ridge 2, windy-ledges: B minor in 12/8, a reedy tune far off in the wind.
    {
        Track t{.name = "windy-ledges", .tonic = 59, .scale = mode::Minor, .bpm = 100, .stepsPerBeat = 3};
        t.progression = {0, 3, 5, 4};
        t.form = "GAAB";
        t.bass = "1-.1-.5-.7-.";
        t.bassTone = Timbre::SawBass;
        t.bassGain = 0.36f;
        t.leadRhythm = "x-.x-.x--x-.";
        t.leadRhythmB = "x--x-xx-.x-x";
        t.lead = Timbre::Reed;
        t.leadGain = 0.12f;
        t.echo = 1.5;
        // The arp sounds on the first and third step of each group of three, the same steps as the
        // hat below, giving both one long-short lilt.
        t.arp = "0.21.20.21.3";
        t.arpTone = Timbre::Glass;
        t.arpGain = 0.04f;
        t.pad = PadTone::Choir;
        t.padGain = 0.04f;
        t.drums = {.kick = "X.....X..x..", .snare = "......X.....", .hat = "x.ox.ox.ox.o"};
        t.fill = {.snare = "......X..XxX"};
        t.kit = {.snareBright = 2500, .hatCut = 7000};
        t.drumGain = 0.85f;
        t.drive = 1.35f;
        t.seed = 202;
        list.push_back(t);
    }

    // Ridge 3, quarry: G phrygian, struck iron and toms between the rocks.
    {
        Track t{.name = "quarry", .tonic = 55, .scale = mode::Phrygian, .bpm = 112};
        t.progression = {0, 1, 0, 6};
        t.form = "GAABA";
        // The 1s fall on steps 0, 3, 6, 10 and 13, exactly where the kick hits, a grouping of
        // 3+3+4+3+3 = 16. The 7 on step 15 leads back to the start. Change bass and kick together
        // to keep them locked.
        t.bass = "1..1..1...1..1.7";
        t.bassTone = Timbre::SawBass;
        t.leadRhythm = "x..x..x.x..x..x.";
        t.leadRhythmB = "x.x.x..xx.x.x..x";
        t.lead = Timbre::Metal;
        t.leadGain = 0.15f;
        t.pad = PadTone::Strings;
        t.padGain = 0.03f;
        t.drums = {.kick = "X..X..X...X..X..", .snare = "....X.......X...", .hat = "x.x.x.x.x.x.x.x.", .perc = "..x.......x..x.."};
        t.fill = {.snare = "....X.......XXoX"};
        t.kit = {.kickDecay = 0.13, .snareBody = 160, .perc = P::Tom};
        t.drumGain = 0.95f;
        t.drive = 1.5f;
        t.seed = 203;
        list.push_back(t);
    }

    // Ridge 4, powder-kegs: C# harmonic minor, a nervous plucked line in sixteenths.
    {
        Track t{.name = "powder-kegs", .tonic = 61, .scale = mode::HarmonicMinor, .bpm = 128};
        t.progression = {0, 3, 4, 5};
        t.form = "GAABAB";
        t.bass = "11.11.11.11.1.8.";
        t.bassTone = Timbre::SawBass;
        t.leadRhythm = "x.xx.x.xx.x.x-x.";
        t.leadRhythmB = "xxx.xxx.x.x.xxx.";
        t.lead = Timbre::Pluck;
        t.leadGain = 0.2f;
        t.echo = 0.5;
        t.pad = PadTone::Choir;
        t.padGain = 0.04f;
        // The rim follows the kick step for step, on 0, 3, 6, 10 and 13, while the hat fills all
        // sixteen steps, one every 0.117 s at 128 bpm.
        t.drums = {.kick = "X..x..X...X..x..", .snare = "....X.......X..o", .hat = "xxxxxxxxxxxxxxxx", .perc = "x..x..x...x..x.."};
        t.fill = {.snare = "....X..X.XX.XXXX"};
        t.kit = {.snareBright = 1600, .hatCut = 8000, .hatDecay = 0.012, .perc = P::Rim};
        t.drumGain = 1.0f;
        t.drive = 1.6f;
        t.seed = 204;
        list.push_back(t);
    }

    // Ridge boss, storm-warden: F# phrygian dominant, a driven organ over double kicks.
    {
        Track t{.name = "storm-warden", .tonic = 54, .scale = mode::PhrygianDominant, .bpm = 146};
        t.progression = {0, 1, 0, 6};
        t.form = "GAABDAAB";
        t.bass = "11.1.11.1.11.1.8";
        // The five-step cell 11.1. comes three times, filling 15 steps, and the 8 takes the last
        // one. Its accents so shift against the beat, while the kick below keeps even eighths.
        t.bassTone = Timbre::FuzzBass;
        t.leadRhythm = "x-x-x-x.x.x.x---";
        t.leadRhythmB = "xxx.xxx.xxx.x-x-";
        t.lead = Timbre::Organ;
        t.pad = PadTone::Strings;
        t.padRhythm = "x.x...x.x...x...";
        t.padGain = 0.035f;
        t.drums = {.kick = "X.x.X.x.X.x.X.x.", .snare = "....X.......X...", .hat = "x.x.x.x.x.x.x.x.", .openHat = "X..............."};
        // The toms double their pace halfway: every second step up to step 7, then every step from
        // 8 to 15.
        t.fill = {.snare = "....X.......X.XX", .perc = "X.x.X.x.XxXxXXXX"};
        t.kit = {.kickFrom = 180, .kickDecay = 0.1, .snareDecay = 0.1, .snareBright = 900, .perc = P::Tom};
        t.drumGain = 1.1f;
        t.drive = 1.9f;
        t.seed = 205;
        list.push_back(t);
    }

    // Free play, ring: E-flat major, a chip tune on four to the floor.
    {
        Track t{.name = "ring", .tonic = 63, .scale = mode::Major, .bpm = 124};
        t.progression = {0, 2, 3, 4};
        t.form = "GAABAB";
        t.bass = "1...1.8.1...5.8.";
        t.bassTone = Timbre::SawBass;
        t.leadRhythm = "x.x.x.xxx.x.x.x.";
        t.leadRhythmB = "x-x-x.xx.x-x-xx.";
        t.lead = Timbre::Chip;
        t.leadOctave = 0;
        t.arp = "0.1.2.3.0.1.2.3.";
        t.arpTone = Timbre::Pluck;
        t.arpGain = 0.05f;
        t.pad = PadTone::Warm;
        // Kicks land on all four beats, steps 0, 4, 8 and 12. The hat's capitals sit midway
        // between them, on 2, 6, 10 and 14.
        t.drums = {.kick = "X...X...X...X...", .snare = "....X.......X...", .hat = "x.X.x.X.x.X.x.X.", .perc = "....x.......x..."};
        t.fill = {.snare = "....X.......X.XX"};
        t.kit.perc = P::Clap;
        t.drumGain = 0.95f;
        t.drive = 1.45f;
        t.seed = 301;
        list.push_back(t);
    }

    // Free play, long-bridge: A lydian, a sliding whistle over a swung marimba.
    {
        Track t{.name = "long-bridge", .tonic = 57, .scale = mode::Lydian, .bpm = 104, .swing = 0.2};
        // The roots A, B, C sharp, B move by one scale step at a time, and the last B falls back
        // to A when the progression repeats.
        t.progression = {0, 1, 2, 1};
        t.form = "GAAB";
        // One eight-step figure played twice, so an edit to one half needs the same edit in the
        // other.
        t.bass = "1-.1-.5-1-.1-.5-";
        t.bassTone = Timbre::RoundBass;
        t.leadRhythm = "x--x--x-x-x-x---";
        t.leadRhythmB = "x-x--x-x-x--x-x.";
        t.lead = Timbre::Whistle;
        t.leadGain = 0.14f;
        t.echo = 1.0;
        t.arp = "3.2.1.0.3.2.1.0.";
        t.arpTone = Timbre::Marimba;
        t.arpGain = 0.08f;
        t.pad = PadTone::Warm;
        t.padGain = 0.04f;
        t.drums = {.kick = "X......xX.......", .snare = "....x.......x...", .hat = "x.x.x.x.x.x.x.x.", .perc = "..o...o...o..o.o"};
        t.kit.perc = P::Rim;
        t.drumGain = 0.8f;
        t.drive = 1.3f;
        t.seed = 302;
        list.push_back(t);
    }

    // Free play, pillar-hall: F dorian, a voice singing into a long echo over organ chords.
    {
        Track t{.name = "pillar-hall", .tonic = 53, .scale = mode::Dorian, .bpm = 88};
        // The roots F, C, B flat, F begin and end on the tonic, so a repeat holds F for two chords
        // running.
        t.progression = {0, 4, 3, 0};
        t.form = "GAAB";
        t.bass = "1-------3---5---";
        t.bassTone = Timbre::SubBass;
        t.bassGain = 0.26f;
        t.leadRhythm = "x---x-x-x-------";
        t.leadRhythmB = "x-x-x---x-x-x---";
        t.lead = Timbre::Voice;
        t.echo = 1.5;
        // One note to a beat, 0.68 s apart at 88 bpm, the sparsest arp in the list.
        t.arp = "0...2...1...3...";
        t.arpTone = Timbre::Glass;
        t.arpGain = 0.05f;
        t.pad = PadTone::Organ;
        t.padGain = 0.04f;
        t.drums = {.kick = "X.......X.x.....", .snare = "........X.......", .hat = "x...x...x...x...", .perc = "..............o."};
        t.kit.perc = P::Tom;
        t.drumGain = 0.75f;
        t.drive = 1.25f;
        t.seed = 303;
        list.push_back(t);
    }

    // Free play, brute-pit: D phrygian, a growling lead over tribal toms.
    {
        Track t{.name = "brute-pit", .tonic = 50, .scale = mode::Phrygian, .bpm = 132};
        t.progression = {0, 1, 6, 1};
        t.form = "GAABAB";
        t.bass = "1..1..1.1..1.1..";
        t.bassTone = Timbre::FuzzBass;
        t.leadRhythm = "x.x..x.x..x.x-x.";
        t.leadRhythmB = "x.xx.x.xx.xx.x-.";
        t.lead = Timbre::Growl;
        t.leadGain = 0.19f;
        t.pad = PadTone::Choir;
        t.padGain = 0.04f;
        // Kick and bass share steps 0, 3, 6, 8 and 11, then part: the bass plays 13 and the kick
        // 14.
        t.drums = {.kick = "X..x..X.X..x..X.", .snare = "....X.......X...", .hat = "x.x.x.x.x.x.x.x.", .perc = "..X...x...X..x.x"};
        t.fill = {.perc = "X.x.X.x.XxXxXXXX"};
        t.kit = {.kickFrom = 140, .kickTo = 52, .kickDecay = 0.1, .perc = P::Tom};
        t.bassGain = 0.2f;
        t.drumGain = 1.05f;
        t.drive = 1.7f;
        t.seed = 304;
        list.push_back(t);
    }

    // The duel: E harmonic minor at full tilt, a saw stack over stabbing strings.
    {
        // The fastest song: at 150 bpm a beat lasts 0.4 s and a step 0.1 s.
        Track t{.name = "duel", .tonic = 52, .scale = mode::HarmonicMinor, .bpm = 150};
        t.progression = {0, 3, 5, 4};
        t.form = "GAABDAAB";
        t.bass = "1.1.1.1.1.1.1.8.";
        t.bassTone = Timbre::FuzzBass;
        t.leadRhythm = "x.x.x.xxx-x-x.x.";
        t.leadRhythmB = "xxxxxxxxx-x-x-x-";
        t.lead = Timbre::SuperSaw;
        t.leadGain = 0.14f;
        t.pad = PadTone::Strings;
        // The stabs group the steps 3+3+4+3+3, across the straight eighths of bass and kick.
        t.padRhythm = "x..x..x...x..x..";
        t.padGain = 0.035f;
        t.drums = {.kick = "X.x.X.x.X.x.X.xx", .snare = "....X.......X...", .hat = "XxoxXxoxXxoxXxox", .perc = "....x.......x..."};
        // Unlike the other fills, the snare here starts at step 0: eighths for the first half,
        // then sixteenths.
        t.fill = {.snare = "X.X.X.X.XXXXXXXX"};
        t.kit = {.kickFrom = 200, .kickTo = 52, .kickDecay = 0.09, .perc = P::Clap};
        t.drumGain = 1.1f;
        t.drive = 1.9f;
        t.seed = 401;
        list.push_back(t);
    }
    return list;
}

}  // namespace synth
