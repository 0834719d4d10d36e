/*
 * Starts the game as a child process with output options that name files the run reads or keeps,
 * and checks that it refuses with exit code 1 and a message while the files stay the same byte for
 * byte. The fixture lays out a scratch folder with a store, its log, an input timeline, a scene
 * and several links that reach such files by other names. The last test takes the permitted way
 * and sees an old trace replaced.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/RunProcess.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string. The kept files all have content, so
// comparing with their earlier bytes notices a deleted file as well as a changed one.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// --trace, --screenshot and --record never take the place of what the run reads or keeps: each
// is refused before the run starts, whichever name reaches the kept file, and the file is as it
// was.
class OutputPathTest : public testing::Test {
protected:
    // The process ID keeps test processes running at the same time apart. The paths below are
    // built from this one, so it must stay declared before them.
    fs::path scratch = fs::temp_directory_path() / ("pa-output-path-" + std::to_string(::getpid()));
    fs::path data = scratch / "data";
    fs::path store = data / "store.sqlite3";
    fs::path input = scratch / "input.txt";
    fs::path scene = scratch / "scene.json";

    void SetUp() override {
        fs::remove_all(scratch);
        fs::create_directories(data);
        fs::create_directories(scratch / "elsewhere");
        // Plain text will do for a store here, as a refused run should not get as far as using it.
        std::ofstream(store, std::ios::binary) << "saved values";
        std::ofstream(data / "store.sqlite3-wal", std::ios::binary) << "saved log";
        std::ofstream(input, std::ios::binary) << "0.5 key tap space\n";
        std::ofstream(scene, std::ios::binary) << R"({"objects": []})";
        fs::create_symlink(store.string() + "-wal", scratch / "elsewhere" / "wal-link");
        // Unlike a symbolic link, a hard link has no target to resolve: its path looks unrelated,
        // and only the identity of the file gives it away.
        fs::create_hard_link(input, scratch / "elsewhere" / "input-again.txt");
        fs::create_directory_symlink(PA_SOURCE_ASSETS, scratch / "assets-link");
    }
    // Removes the links themselves without following them, so the real asset folder behind
    // assets-link is left alone.
    void TearDown() override { fs::remove_all(scratch); }
};

TEST_F(OutputPathTest, AnOutputNamingWhatTheRunReadsOrKeepsIsRefusedBeforeTheRun) {
    struct Case {
        const char* name;
        std::string option, path;
        std::string message;  // after the option and its quoted path
    };
    // Gives data/../data/./store.sqlite3, which a plain comparison of strings would take for
    // another file.
    const std::string sneaky = (data / ".." / "data" / "." / "store.sqlite3").string();
    // The shared-memory file and trace.jsonl do not exist yet, so those cases cannot be caught by
    // comparing existing files and have to be judged by where the path leads.
    const std::vector<Case> cases = {
        {"the trace as the store", "--trace", store.string(), "is the store"},
        {"the screenshot as the store", "--screenshot", store.string(), "is the store"},
        {"the store by a roundabout path", "--record", sneaky, "is the store"},
        {"the store's log through a link", "--trace", (scratch / "elsewhere" / "wal-link").string(),
         "is the store's wal file"},
        {"the store's shared memory, not there yet", "--trace", store.string() + "-shm", "is the store's shm file"},
        {"the input timeline", "--trace", input.string(), "is the --input file"},
        {"the input timeline under a second name", "--screenshot", (scratch / "elsewhere" / "input-again.txt").string(),
         "is the --input file"},
        {"the scene file", "--record", scene.string(), "is the --scene-file file"},
        {"a new file in the asset folder, through a link", "--trace", (scratch / "assets-link" / "trace.jsonl").string(),
         "is in the asset folder"},
        {"a file of the asset folder", "--screenshot", (fs::path(PA_SOURCE_ASSETS) / "game.json").string(),
         "is in the asset folder"},
    };
    // Read once before the loop, so that damage done by one case cannot become the expected
    // content of the next.
    const std::string storeBefore = Bytes(store), walBefore = Bytes(store.string() + "-wal"), inputBefore = Bytes(input),
                      sceneBefore = Bytes(scene), gameBefore = Bytes(fs::path(PA_SOURCE_ASSETS) / "game.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--seconds", "0.1", "--data-dir", data.string(), "--input", input.string(),
                                         "--scene-file", scene.string(), c.option, c.path};
        // A recording is of a window's input; the check comes before the window would open.
        if (c.option != "--record") args.insert(args.begin(), "--headless");
        // The drivers let the --record cases, which run without --headless, do without a screen or
        // sound device.
        ProcessResult run = RunGame(args, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        // The path is quoted as it was given, not as resolved, for example --record "<path>" is
        // the store.
        EXPECT_NE(run.err.find(c.option + " \"" + c.path + "\" " + c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "refused before the run, which would sum itself up";
        EXPECT_EQ(Bytes(store), storeBefore);
        EXPECT_EQ(Bytes(store.string() + "-wal"), walBefore);
        EXPECT_FALSE(fs::exists(store.string() + "-shm"));
        EXPECT_EQ(Bytes(input), inputBefore);
        EXPECT_EQ(Bytes(scene), sceneBefore);
        EXPECT_EQ(Bytes(fs::path(PA_SOURCE_ASSETS) / "game.json"), gameBefore);
        EXPECT_FALSE(fs::exists(fs::path(PA_SOURCE_ASSETS) / "trace.jsonl"));
        // Clears up after a failed case, so that the source assets stay clean and later cases do
        // not trip over the file.
        fs::remove(fs::path(PA_SOURCE_ASSETS) / "trace.jsonl");
    }
}

// Two outputs naming one file would write over each other.
TEST_F(OutputPathTest, TwoOutputsNamingOneFileAreRefused) {
    const std::string out = (scratch / "out").string();
    ProcessResult run = RunGame({"--headless", "--seconds", "0.1", "--data-dir", data.string(), "--trace", out,
                                 "--screenshot", out});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("--screenshot \"" + out + "\" is the --trace file"), std::string::npos) << run.err;
    // Neither output may have been started by the time of the refusal.
    EXPECT_FALSE(fs::exists(out));
}

// An output is written beside its place and moved over it once whole: the run leaves no
// temporary file behind.
TEST_F(OutputPathTest, AnOutputReplacesItsFileOnlyWhenWritten) {
    const fs::path trace = scratch / "trace.jsonl";
    // The unnamed stream closes at the end of the statement, so the old text is on disk before the
    // game starts.
    std::ofstream(trace) << "an earlier trace\n";
    ProcessResult run = RunGame({"--headless", "--scene", "demo", "--seconds", "0.1", "--data-dir", data.string(),
                                 "--trace", trace.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(Bytes(trace).find("\"type\":\"state\""), std::string::npos);
    // Looks through the folder that holds the trace, since a temporary file would lie beside it.
    for (const auto& entry : fs::directory_iterator(scratch))
        EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos) << entry.path();

}

}  // namespace
}  // namespace pa::test
