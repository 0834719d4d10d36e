#include <filesystem>
#include <fstream>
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
    TracedRun run{RunGame(args, env), tools::ReadWholeFile(trace)};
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
        std::vector<std::string> args{"--scene", "demo", "--seconds", "1", option, scratch.path.string()};
        if (std::string(option) == "--trace") args.insert(args.begin(), "--headless");
        const ProcessResult run = RunGame(args);
        EXPECT_EQ(run.exitCode, 1) << option << ": " << run.out;
        EXPECT_NE(run.err.find(scratch.path.string()), std::string::npos) << run.err;
    }
}

// Real play in the window (SDL's off-screen display, real and uneven frame times), fed by a
// timeline as a player's hands would: keys, the on-screen buttons touched with a finger, the
// stick, a pause. The recording it makes replays headless into the same game.
TEST(TraceRunTest, PlayRecordedInTheWindowReplaysHeadlessToTheSameTraceAndSummary) {
    TempFolder scratch("record");
    const fs::path script = scratch.path / "hands.txt";
    std::ofstream(script) << "0.2 key down w\n0.9 key up w\n1.0 key tap j\n"
                             "1.1 pointer down 1180 620 1\n1.2 pointer up 1180 620 1\n"
                             "1.3 joystick 0.5 1\n1.8 joystick 0 0\n"
                             "2.0 key tap escape\n2.3 key tap escape\n2.4 key tap k\n";
    const fs::path recording = scratch.path / "rec.txt";
    const TracedRun played = RunTraced("record-window", {"--scene", "level", "--seconds", "3", "--input", script.string(),
                                                         "--record", recording.string()});
    const std::string recorded = tools::ReadWholeFile(recording);
    ASSERT_NE(recorded.find("frame "), std::string::npos) << recorded;
    ASSERT_NE(played.trace.find("\"type\":\"level.pause\""), std::string::npos) << "the input reached the game";

    std::set<std::string> steps;
    std::istringstream lines(recorded);
    for (std::string time, kind, step; lines >> time >> kind;) {
        if (kind == "frame" && lines >> step) steps.insert(step);
        std::getline(lines, time);
    }
    EXPECT_GT(steps.size(), 3u) << "real frame times are uneven";

    const TracedRun replayed = RunTraced("record-replay", {"--headless", "--scene", "level", "--input", recording.string()});
    EXPECT_EQ(replayed.trace, played.trace);
    EXPECT_EQ(WithoutWallTime(replayed.result.out), WithoutWallTime(played.result.out));
}

}  // namespace
}  // namespace pa::test
