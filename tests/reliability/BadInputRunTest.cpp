/*
 * Runs the real game binary with damaged files or bad option values and checks how it gives up.
 * The fixture provides a scratch folder, and Write puts a damaged file there and returns its path
 * for use as an argument. For each case the test starts one process and compares the exit code, a
 * part of the error output and the standard output, which must stay empty. An upper limit on the
 * error text keeps huge input from being echoed back.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/RunProcess.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

// The game binary given damaged files and values: each run must stop before it starts, with
// exit code 1 (a runtime error) or 2 (a bad command line), say what is wrong and where, and
// never print a summary as if it had run.
class BadInputRunTest : public testing::Test {
protected:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    fs::path scratch = fs::temp_directory_path() / ("pa-bad-input-" + std::to_string(::getpid()));

    void SetUp() override {
        // Process ids are reused, so a run that was killed before TearDown may have left a folder
        // of the same name.
        fs::remove_all(scratch);
        fs::create_directories(scratch / "data");
        fs::create_directories(scratch / "a folder");
    }
    void TearDown() override { fs::remove_all(scratch); }

    std::string Write(const std::string& name, const std::string& bytes) const {
        // Binary mode writes the bytes unchanged. The stream is a temporary that closes at the end
        // of this statement, so the file is complete before its path is handed out.
        std::ofstream(scratch / name, std::ios::binary) << bytes;
        return (scratch / name).string();
    }
};

TEST_F(BadInputRunTest, DamagedFilesAndValuesStopTheRunWithAClearError) {
    struct Case {
        const char* name;
        std::vector<std::string> args;  // after --headless --data-dir
        int exitCode;
        std::string message;
    };
    const std::string garbage = Write("garbage.txt", "0.5 key down w\n" + std::string("\x00\xff\xfe\x01 \x7f\n", 7));
    const std::string truncated = Write("truncated.txt", "0.5 key down w\n1.0 key up");
    const std::string backwards = Write("backwards.txt", "2 key down w\n1 key up w\n");
    // The largest double is about 1.8e308, so 1e400 cannot be represented.
    const std::string huge = Write("huge.txt", "1e400 key tap w\n");
    const std::string brokenScene = Write("broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "degreesPerSecond": "fast"}]}]})");
    const std::string folder = (scratch / "a folder").string();
    // The key is 10 x 1024 x 1024 characters long, of which the message may quote only the first
    // 40.
    const std::string longKey = Write("long-key.txt", "1 key tap " + std::string(10 << 20, 'q') + "\n");
    // Bad contents or files give 1, values the command line itself can reject give 2. The seed is
    // 2 to the power of 64, one more than 64 bits can hold. The device never reaches an end, so it
    // has to be refused before it is read.
    const std::vector<Case> cases = {
        {"binary garbage in a timeline", {"--input", garbage}, 1, garbage + ":2: expected a time"},
        {"a timeline cut off mid-line", {"--input", truncated}, 1, truncated + ":2: expected a key name"},
        {"a timeline going backwards", {"--input", backwards}, 1, backwards + ":2: times must not go backwards"},
        {"a time too large for a number", {"--input", huge}, 1, huge + ":1: expected a time"},
        {"a missing timeline", {"--input", (scratch / "none.txt").string()}, 1, "cannot read the input timeline"},
        {"a folder as the timeline", {"--input", folder}, 1, "a folder, not a file"},
        {"a device as the timeline", {"--input", "/dev/zero"}, 1, "\"/dev/zero\": not a regular file"},
        {"a long unknown key", {"--input", longKey}, 1, ":1: unknown key \"" + std::string(40, 'q') + "\"..."},
        {"a broken scene file", {"--scene-file", brokenScene}, 1, "objects[0].components[0].degreesPerSecond"},
        {"a seed beyond 64 bits", {"--seed", "18446744073709551616"}, 2, "--seed expects a whole number"},
        {"an endless frame time", {"--frame-dt", "inf"}, 2, "--frame-dt expects a number"},
        {"an empty scene name", {"--scene", ""}, 2, "--scene needs a value, not an empty one"},
        {"an empty data folder", {"--data-dir", ""}, 2, "--data-dir needs a value, not an empty one"},
        {"a path for a scene name", {"--scene", "../scenes/level"}, 2, "names cannot hold '/'"},
        {"a file as the asset folder", {"--assets", garbage}, 1, "is not a folder"},
        {"a level number of 0", {"--level", "0"}, 2, "--level expects a level number from 1"},
        {"a screenshot into a missing folder", {"--screenshot", (scratch / "none" / "shot.png").string()}, 1,
         "the folder " + (scratch / "none").string() + " does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The common options come first and those of the case after them, so a case can give
        // --data-dir a second time. One second keeps a run short if it does start by mistake.
        std::vector<std::string> args = {"--headless", "--seconds", "1", "--data-dir", (scratch / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ProcessResult run = RunGame(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_LT(run.err.size(), 4000u) << "the message echoes too much";
    }
}

}  // namespace
}  // namespace pa::test
