/*
 * Turns the command line into a RunOptions in one pass from left to right, then checks which
 * options may go together. The first problem throws a UsageError, even when --help was given too.
 * Values are parsed and range-checked before they are stored, and a repeated option overwrites its
 * earlier value. The combination checks wait until the loop is done, so the order of the options
 * does not matter to them.
 */
#include "engine/app/RunOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Quote.h"

namespace pa {

// Nothing ties this text to ParseCommandLine: an option added there needs its line here, and the
// defaults quoted have to be kept in step by hand.
const char* UsageText() {
    return "usage: pocket-arena [--headless] [--assets DIR] [--scene NAME | --scene-file PATH]\n"
           "                    [--seconds S] [--seed N] [--frame-dt DT] [--data-dir DIR]\n"
           "                    [--level N] [--autoplay] [--new-player]\n"
           "                    [--input FILE] [--screenshot PNG]\n"
           "                    [--trace FILE] [--record FILE] [--verbose]\n"
           "       pocket-arena --check-content [--assets DIR]\n"
           "       pocket-arena --version\n"
           "       pocket-arena --export-progress FILE | --import-progress FILE [--data-dir DIR]\n"
           "\n"
           "  --headless         run without a window or sound, at a fixed frame time\n"
           "  --assets DIR       the asset folder (default: the installed or source assets)\n"
           "  --scene NAME       start in assets/scenes/NAME.json (default: the start scene)\n"
           "  --scene-file PATH  start in the scene file PATH, wherever it lies (what it\n"
           "                     refers to comes from the asset folder)\n"
           "  --seconds S        stop after S seconds of game time (headless default: 10)\n"
           "  --seed N           seed of the random numbers (default: 1)\n"
           "  --frame-dt DT      headless frame time in seconds (default: 1/60)\n"
           "  --data-dir DIR     where progress is saved (default: $XDG_DATA_HOME/pocket-arena)\n"
           "  --level N          play level N (from 1) of the scene's level list, without\n"
           "                     reading or writing saved progress\n"
           "  --autoplay         let the game play the player's hero itself\n"
           "  --new-player       --autoplay as a player on their first levels: slower to react,\n"
           "                     less exact, no skill before a hint has shown it\n"
           "  --input FILE       play a scripted input timeline (see docs/input-timeline.md)\n"
           "  --screenshot PNG   save the last frame as a PNG picture\n"
           "  --trace FILE       write what happened, one JSON record a line (see docs/trace.md)\n"
           "  --record FILE      record the window's input and frame times for --input to replay\n"
           "  --verbose          show every log line (default: warnings and errors only)\n"
           "  --check-content    validate every content file and report each problem\n"
           "  --export-progress FILE  write the saved progress to FILE, to take along\n"
           "  --import-progress FILE  replace the saved progress with FILE's (checked first:\n"
           "                     a damaged file or one of a newer version changes nothing)\n";
}

namespace {

// The end pointer must reach the end of the text, so "10s" is refused rather than read as 10.
// Empty text needs its own test, because strtod then stops at the start, which is also the end.
// Infinity and NaN parse but are refused.
double ParseNumber(const std::string& option, const std::string& text) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v))
        throw UsageError(option + " expects a number, got " + Quote(text));
    return v;
}

}  // namespace

RunOptions ParseCommandLine(const std::vector<std::string>& args) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        // This reference stays on the option when value() advances i, so the messages below still
        // name the option and not its value.
        const std::string& a = args[i];
        // Takes the next argument and moves i onto it, so the loop does not read it as an option;
        // call it once per option. An argument starting with "--" counts as the next option:
        // "--trace --verbose" is an error, not a trace file named "--verbose". A single dash
        // passes, so "--seconds -5" gets as far as the range check. A file whose name does start
        // with two dashes can be given as "./--name".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                throw UsageError(a + " needs a value");
            // An empty value would read as "not given" and quietly fall back to the default.
            if (args[i + 1].empty()) throw UsageError(a + " needs a value, not an empty one");
            return args[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--check-content") o.checkContent = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--new-player") o.autoplay = o.newPlayer = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--assets") o.assetsDir = value();
        else if (a == "--scene") {
            o.scene = value();
            // Refusing '/' together with "." and ".." keeps the value a plain name, which cannot
            // lead into another folder.
            if (o.scene.find('/') != std::string::npos || o.scene == "." || o.scene == "..")
                throw UsageError("--scene takes a scene name, and names cannot hold '/': got " + Quote(o.scene) +
                                 " (use --scene-file PATH for a file)");
        }
        else if (a == "--scene-file") o.sceneFile = value();
        else if (a == "--data-dir") o.dataDir = value();
        else if (a == "--input") o.inputFile = value();
        else if (a == "--screenshot") o.screenshot = value();
        else if (a == "--trace") o.traceFile = value();
        else if (a == "--record") o.recordFile = value();
        else if (a == "--export-progress") o.exportProgress = value();
        else if (a == "--import-progress") o.importProgress = value();
        else if (a == "--seconds") {
            double s = ParseNumber(a, value());
            // Zero is refused, so a run length that was given also counts as set in the
            // combination checks below.
            if (s <= 0 || s > 1e7) throw UsageError("--seconds must be above 0 and at most 10000000");
            o.seconds = s;
        } else if (a == "--frame-dt") {
            double dt = ParseNumber(a, value());
            // Tested as a double, before the narrowing to float. The upper bound of 0.25 means at
            // least four frames per second of game time.
            if (dt < 0.001 || dt > 0.25) throw UsageError("--frame-dt must lie between 0.001 and 0.25");
            o.frameDt = static_cast<float>(dt);
        } else if (a == "--level") {
            const std::string& text = value();
            int level = 0;
            // from_chars takes no leading space or plus sign and reports overflow in ec. "12x"
            // stops at the 'x', so end falls short of the text's end, and "99999999999" does not
            // fit an int; both are refused, as is 0, because levels count from 1.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
            if (ec != std::errc() || end != text.data() + text.size() || level < 1 || level > 999)
                throw UsageError("--level expects a level number from 1 to 999, got " + Quote(text));
            o.level = level;
        } else if (a == "--seed") {
            const std::string& text = value();
            std::uint64_t seed = 0;
            // Parsed as an unsigned integer and not through ParseNumber, because a double cannot
            // hold every 64-bit seed exactly. A minus sign is refused, so "-1" does not wrap
            // around to the largest seed.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (ec != std::errc() || end != text.data() + text.size())
                throw UsageError("--seed expects a whole number from 0 to 18446744073709551615, got " + Quote(text));
            o.seed = seed;
        } else {
            throw UsageError("unknown option " + Quote(a));
        }
    }
    if (!o.scene.empty() && !o.sceneFile.empty())
        throw UsageError("--scene and --scene-file cannot be used together");
    // --new-player needs no test of its own here or below, since it sets autoplay as well.
    if (o.checkContent && (o.headless || !o.scene.empty() || !o.sceneFile.empty() || o.seconds ||
                           o.autoplay || !o.inputFile.empty() || !o.screenshot.empty() ||
                           !o.traceFile.empty() || !o.recordFile.empty() || o.level))
        throw UsageError("--check-content takes only --assets");
    // Moving progress is a command of its own that plays nothing, so options that shape a run are
    // refused instead of being silently ignored.
    if (!o.exportProgress.empty() || !o.importProgress.empty()) {
        RunOptions alone;
        alone.exportProgress = o.exportProgress;
        alone.importProgress = o.importProgress;
        alone.dataDir = o.dataDir;
        alone.verbose = o.verbose;
        alone.help = o.help;
        // Tested before the general check, so that giving both gets its own message. After it
        // exactly one of the two is set, which the choice of name in the next message relies on.
        if (!o.exportProgress.empty() && !o.importProgress.empty())
            throw UsageError("--export-progress and --import-progress cannot be used together");
        // Seed and frame time hold a value even when not given, so they are compared with those of
        // a default RunOptions; the others are empty or false until set.
        if (o.headless || !o.assetsDir.empty() || o.checkContent || !o.scene.empty() || !o.sceneFile.empty() ||
            o.seconds || o.autoplay || !o.inputFile.empty() || !o.screenshot.empty() || !o.traceFile.empty() ||
            !o.recordFile.empty() || o.level || o.seed != alone.seed || o.frameDt != alone.frameDt)
            throw UsageError(std::string(o.exportProgress.empty() ? "--import-progress" : "--export-progress") +
                             " takes only --data-dir");
    }
    if (o.headless && !o.recordFile.empty())
        throw UsageError("--record records what a window receives: it cannot be used with --headless");
    // Compares the text only, so an equal name fails early as a usage error. Two spellings of one
    // file, such as "a.txt" and "./a.txt", pass here and are caught by CheckOutputPaths, which
    // resolves the paths.
    if (!o.recordFile.empty() && (o.recordFile == o.inputFile || o.recordFile == o.traceFile))
        throw UsageError("--record must name a file of its own");
    return o;
}

}  // namespace pa
