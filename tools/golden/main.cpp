// Plays every shipped level with the autopilot on a fixed seed and compares each run's trace
// with the digest kept in tests/golden/, or (--update) writes the digests anew (docs/trace.md).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/balance/GameRun.h"
#include "tools/balance/LevelList.h"
#include "tools/common/ChildProcess.h"
#include "tools/common/ScratchFolder.h"
#include "tools/golden/GoldenDigest.h"

namespace fs = std::filesystem;
using namespace pa;

namespace {

constexpr const char* Usage =
    "usage: pa_golden [--update] [--only SCENE-LEVEL]... [--jobs J] [--binary PATH] [--assets DIR]\n"
    "                 [--golden DIR]\n"
    "\n"
    "  --update        write the digests of today's runs (after an intended change)\n"
    "  --only NAME     only this run, as its file is named (campaign-shore-0); repeatable\n"
    "  --jobs J        runs at once (default: 2)\n"
    "  --binary PATH   the game (default: the one built with this tool)\n"
    "  --assets DIR    the asset folder (default: the source assets)\n"
    "  --golden DIR    where the digests are kept (default: the source tree's tests/golden)\n";

// Seed and Seconds shape every run and are written into each digest's command line, so after
// changing either the kept digests must be written anew.
constexpr int Seed = 1;
constexpr double Seconds = 60;

struct Options {
    bool update = false;
    // Names as RunName makes them; a repeated name counts once, and an empty set means all levels.
    std::set<std::string> only;
    int jobs = 2;
    std::string binary = PA_GOLDEN_GAME_BINARY;
    std::string assets = PA_SOURCE_ASSETS;
    fs::path golden = PA_GOLDEN_DIR;
};

// Reads the options from left to right, so a later value replaces an earlier one, except that
// --only adds up. Errors are thrown as std::invalid_argument, which main turns into the usage text
// and exit code 2.
Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Steps `i` past the value, so the loop does not read it as an option. The value is taken
        // as it stands, even when it begins with dashes.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        if (a == "--update") o.update = true;
        else if (a == "--only") o.only.insert(value());
        else if (a == "--binary") o.binary = value();
        else if (a == "--assets") o.assets = value();
        else if (a == "--golden") o.golden = value();
        else if (a == "--jobs") {
            const std::string v = value();
            // atoi gives 0 for text that does not start with a number, so "--jobs many" fails the
            // range check below.
            o.jobs = std::atoi(v.c_str());
            if (o.jobs < 1 || o.jobs > 64) throw std::invalid_argument("--jobs expects a number from 1 to 64, got \"" + v + "\"");
        } else throw std::invalid_argument("unknown option \"" + a + "\"");
    }
    return o;
}

// Level 0 of scene duel becomes "duel-0". The name picks the run for --only, names its trace and
// digest files and decides which digests are left over, so changing its form orphans the digests
// already kept.
std::string RunName(const balance::LevelEntry& level) { return level.scene + "-" + std::to_string(level.number); }

// A description for the reader of the digest file, not a line to paste into a shell: the part from
// "with" on tells which saved value chooses the level. Comparing digests ignores it.
std::string Command(const balance::LevelEntry& level) {
    char seconds[32];
    // %g writes 60 as "60", where std::to_string would give "60.000000".
    std::snprintf(seconds, sizeof seconds, "%g", Seconds);
    return "pocket-arena --headless --autoplay --scene " + level.scene + " --seconds " + seconds + " --seed " +
           std::to_string(Seed) + " with " + level.prefix + "current-level = " + std::to_string(level.number) +
           " (" + level.name + ")";
}

// `index` is 0-based, as FirstDifference returns it. A trace that stopped early has no such line,
// so a remark stands in for it.
std::string LineAt(const std::string& text, size_t index) {
    std::istringstream in(text);
    std::string line;
    for (size_t i = 0; std::getline(in, line); ++i)
        if (i == index) return line;
    return "(the trace ends before it)";
}

// One level played: what to tell, and whether it failed the check.
struct Outcome {
    std::string message;
    bool failed = false;
    // Set only when --update wrote the digest file; main adds these up for its closing count.
    bool changed = false;
};

// Plays the level once and then either writes its digest or checks it against the kept one.
// Expected troubles come back as a failed Outcome; a damaged digest file makes ParseDigest throw,
// which the worker in main catches.
Outcome PlayAndCompare(const Options& o, const balance::LevelEntry& level, const fs::path& scratch) {
    const std::string name = RunName(level);
    // All runs share the scratch folder, so the run's name in the trace file keeps runs going at
    // the same time from overwriting each other's trace.
    const balance::RunRequest request{o.binary, o.assets, level, Seed, Seconds, scratch, scratch / (name + ".jsonl")};
    const balance::RunResult result = balance::PlayOnce(request);
    if (!result.summary) return {name + ": the run failed: " + result.error, true};
    const std::string trace = tools::ReadWholeFile(request.trace);
    // ReadWholeFile gives an empty string for a file it cannot read, so this covers a missing
    // trace as well as an empty one.
    if (trace.empty()) return {name + ": the run wrote no trace", true};
    const golden::GoldenDigest now = golden::DigestOf(trace, Command(level));
    const fs::path file = o.golden / (name + ".digest");
    const std::string kept = tools::ReadWholeFile(file);

    if (o.update) {
        const std::string text = golden::Format(now);
        // The whole text is compared, command line included, so a level that was only given a new
        // name is rewritten even when its trace is the same.
        if (text == kept) return {name + ": unchanged"};
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so a full disk may show only now; the stream must be tested
        // after this and not before.
        out.close();
        if (!out) return {name + ": cannot write " + file.string(), true};
        return {name + (kept.empty() ? ": new" : ": changed"), false, true};
    }
    if (kept.empty()) return {name + ": no golden digest at " + file.string() + " (scripts/golden --update makes it)", true};
    const golden::GoldenDigest before = golden::ParseDigest(kept, file.string());
    const std::optional<size_t> at = golden::FirstDifference(before, now);
    if (!at) return {name + ": agrees"};
    return {name + ": the trace is not the golden one from line " + std::to_string(*at + 1) + " on; now it reads:\n    " +
                LineAt(trace, *at) + "\n  (an intended change? re-bless with scripts/golden --update)",
            true};
}

}  // namespace

// Exit code 2 means a bad command line; 1 means a failed check or another error, an unknown --only
// name among them; 0 means that nothing failed.
int main(int argc, char** argv) {
    Options options;
    try {
        options = Parse(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pa_golden: %s\n%s", e.what(), Usage);
        return 2;
    }
    try {
        std::vector<balance::LevelEntry> levels;
        // Holds the names of all levels, not only the chosen ones: the --only check and the search
        // for leftover digests both need the full list.
        std::set<std::string> names;
        for (const auto& level : balance::ReadLevels(options.assets)) {
            names.insert(RunName(level));
            if (options.only.empty() || options.only.contains(RunName(level))) levels.push_back(level);
        }
        // Checked before anything is played, so a mistyped name ends the tool at once instead of
        // passing with no runs.
        for (const std::string& wanted : options.only)
            if (!names.contains(wanted)) throw std::invalid_argument("no golden run named \"" + wanted + "\"");
        // Needed before the workers write into the folder, and because directory_iterator throws
        // when the folder does not exist.
        fs::create_directories(options.golden);

        tools::ScratchFolder scratch("pa-golden");
        // Sized up front, so that each worker fills its own slots without a lock and the results
        // print in level order, whichever run ends first.
        std::vector<Outcome> outcomes(levels.size());
        std::atomic<size_t> next{0};
        auto work = [&] {
            // The atomic increment hands each index to one worker. Every worker ends by drawing an
            // index past the last level.
            for (size_t i; (i = next++) < levels.size();) {
                // An exception leaving a thread's function would end the whole program, so it
                // becomes this level's failed outcome and the other levels still get played.
                try {
                    outcomes[i] = PlayAndCompare(options, levels[i], scratch.path);
                } catch (const std::exception& e) {
                    outcomes[i] = {RunName(levels[i]) + ": " + e.what(), true};
                }
            }
        };
        std::vector<std::thread> pool;
        // With --jobs 8 and one chosen level, one thread is started.
        for (int t = 0; t < std::min<int>(options.jobs, static_cast<int>(levels.size())); ++t) pool.emplace_back(work);
        // The outcomes may be read only after all workers have been joined.
        for (std::thread& t : pool) t.join();

        bool failed = false;
        size_t changed = 0;
        for (const Outcome& o : outcomes) {
            std::printf("%s\n", o.message.c_str());
            failed = failed || o.failed;
            changed += o.changed;
        }
        // A digest left of a level that is gone would pass for a check that still runs.
        if (options.only.empty())
            for (const auto& entry : fs::directory_iterator(options.golden)) {
                // Other files in the folder are left alone; the stem of "duel-0.digest" is the run
                // name "duel-0".
                if (entry.path().extension() != ".digest" || names.contains(entry.path().stem().string())) continue;
                if (options.update) {
                    fs::remove(entry.path());
                    std::printf("%s: removed, no such level any more\n", entry.path().filename().c_str());
                    ++changed;
                } else {
                    std::printf("%s: no such level any more (scripts/golden --update removes it)\n", entry.path().filename().c_str());
                    failed = true;
                }
            }
        if (options.update) std::printf("%zu of %zu golden runs rewritten in %s\n", changed, levels.size(), options.golden.c_str());
        else if (!failed) std::printf("all %zu golden runs agree\n", levels.size());
        return failed ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pa_golden: error: %s\n", e.what());
        return 1;
    }
}
