/*
 * Runs the real game as a child process and compares what each run leaves behind: exit code,
 * printed summary and trace. RunTraced gives its runs separate data folders, so two of them agree
 * through their arguments and not through stored progress. The tests set runs side by side: the
 * same run twice, with and without a trace, and a windowed game against the replay of its
 * recording. Wall time is taken out of summaries before they are compared.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/RunProcess.h"
#include "support/TempFolder.h"
#include "tools/common/ChildProcess.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

// A run on a fresh data folder with --trace, and what it wrote.
struct TracedRun {
    ProcessResult result;
    std::string trace;
};

TracedRun RunTraced(const std::string& name, std::vector<std::string> args, const std::vector<std::string>& env = {}) {
    TempFolder scratch("trace-" + name);
    const fs::path trace = scratch.path / "trace.jsonl";
    args.insert(args.end(), {"--data-dir", (scratch.path / "data").string(), "--trace", trace.string()});
    // Braced initialisers are evaluated left to right, so the game has finished before its trace
    // is read. The text is kept in memory because callers need it after this function's scratch
    // folder has gone out of scope.
    TracedRun run{RunGame(args, env), tools::ReadWholeFile(trace)};
    // ASSERT cannot be used in a function that returns a value, so a failed run is reported here
    // and still handed back.
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    return run;
}

TEST(TraceRunTest, TheSameRunWritesTheSameTraceAndTracingChangesNothing) {
    const std::vector<std::string> duel{"--headless", "--scene", "duel", "--seconds", "12", "--seed", "2", "--autoplay"};
    const TracedRun first = RunTraced("same-1", duel);
    const TracedRun second = RunTraced("same-2", duel);
    ASSERT_FALSE(first.trace.empty());
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_EQ(first.trace.find("wall"), std::string::npos);
    EXPECT_NE(first.trace.find("\"type\":\"state\""), std::string::npos) << "the run ends with its state";

    TempFolder plainData("trace-plain");
    std::vector<std::string> plain = duel;
    plain.insert(plain.end(), {"--data-dir", plainData.path.string()});
    const ProcessResult untraced = RunGame(plain);
    EXPECT_EQ(WithoutWallTime(untraced.out), WithoutWallTime(first.result.out));
}

TEST(TraceRunTest, ATraceOrRecordingThatCannotBeWrittenIsAClearError) {
    TempFolder scratch("trace-unwritable");
    for (const char* option : {"--trace", "--record"}) {
        // The option gets a folder where it needs a file, so opening it for writing must fail.
        std::vector<std::string> args{"--scene", "demo", "--seconds", "1", option, scratch.path.string()};
        if (std::string(option) == "--trace") args.insert(args.begin(), "--headless");
        const ProcessResult run = RunGame(args);
        EXPECT_EQ(run.exitCode, 1) << option << ": " << run.out;
        EXPECT_NE(run.err.find(scratch.path.string()), std::string::npos) << run.err;
    }
}

// Play in the window (SDL's off-screen display), fed by a timeline as a player's hands would:
// keys, the on-screen buttons touched with a finger, the stick, a pause, over frames of uneven
// length (scripted, so that a slow machine plays the same game). The recording the window
// makes replays headless into the same game.
TEST(TraceRunTest, PlayRecordedInTheWindowReplaysHeadlessToTheSameTraceAndSummary) {
    TempFolder scratch("record");
    const fs::path script = scratch.path / "hands.txt";
    {
        // One cycle lasts 0.2284 s. The 140 frames below are 23 cycles and two steps, about 5.30
        // s, so the script outlasts the 5 seconds played.
        const char* steps[] = {"0.016", "0.0333", "0.008", "0.05", "0.0211", "0.1"};
        const std::map<int, std::string> hands = {
            {10, "key down w"}, {40, "key up w"}, {45, "key tap j"}, {50, "pointer down 1180 620 1"},
            {55, "pointer up 1180 620 1"}, {60, "joystick 0.5 1"}, {80, "joystick 0 0"},
            {90, "key tap escape"}, {100, "key tap escape"}, {105, "key tap k"}};
        std::ofstream out(script);
        for (int frame = 0; frame < 140; ++frame) {
            if (auto it = hands.find(frame); it != hands.end()) out << "0 " << it->second << "\n";
            out << "0 frame " << steps[frame % 6] << "\n";
        }
    }
    const fs::path recording = scratch.path / "rec.txt";
    const TracedRun played = RunTraced("record-window", {"--scene", "level", "--seconds", "5", "--input", script.string(),
                                                         "--record", recording.string()});
    const std::string recorded = tools::ReadWholeFile(recording);
    ASSERT_NE(recorded.find("frame "), std::string::npos) << recorded;
    ASSERT_NE(played.trace.find("\"type\":\"level.pause\""), std::string::npos) << "the input reached the game";

    std::set<std::string> steps;
    std::istringstream lines(recorded);
    // From "0 frame 0.016" this reads time 0, kind frame and step 0.016, then getline drops the
    // rest of the line into time, which is not used again. The set merges repeats, so the cycles
    // collapse to their distinct steps.
    for (std::string time, kind, step; lines >> time >> kind;) {
        if (kind == "frame" && lines >> step) steps.insert(step);
        std::getline(lines, time);
    }
    EXPECT_EQ(steps.size(), 6u) << "each of the scripted frame times, as the window ran them";

    // The replay gets the recording, a new data folder and no --seconds, so the recording has to
    // carry whatever made the first game what it was.
    const TracedRun replayed = RunTraced("record-replay", {"--headless", "--scene", "level", "--input", recording.string()});
    EXPECT_EQ(replayed.trace, played.trace);
    EXPECT_EQ(WithoutWallTime(replayed.result.out), WithoutWallTime(played.result.out));
}

}  // namespace
}  // namespace pa::test
