/*
 * Runs the game as a separate process and judges it by exit code, output streams and the files it
 * leaves. The cases cover a repeatable seeded run, rejected arguments, the content check and
 * start-up with an unreadable store. Cases that write files do so in temporary folders, so the
 * shipped assets stay untouched.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/RunProcess.h"
#include "support/TempFolder.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

TEST(HeadlessRunTest, DemoRunEndsWithTheSameSummaryEveryTime) {
    const ProcessResult first = RunGameTwiceExpectingTheSame(
        "demo", {"--headless", "--scene", "demo", "--seconds", "5", "--seed", "1"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.out.find("\"scene\":\"demo\""), std::string::npos) << first.out;
    // Five seconds give 300 frames, a fixed 60 per second, so the count does not depend on the
    // machine's speed.
    EXPECT_NE(first.out.find("\"frames\":300"), std::string::npos) << first.out;
    // Clones are made on a repeating call and destroyed later: some must have been made, and
    // the scene must not grow without end.
    EXPECT_NE(first.out.find("\"spawned\":6"), std::string::npos) << first.out;
}

TEST(HeadlessRunTest, UnknownSceneAndBadOptionsAreClearErrors) {
    TempFolder data("e2e-errors");
    ProcessResult missing = RunGame({"--headless", "--scene", "no-such-scene", "--data-dir", data.path.string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("no-such-scene"), std::string::npos) << missing.err;
    // "soon" is not a number, so this fails as a usage error with code 2, while the unknown scene
    // above gives code 1.
    ProcessResult bad = RunGame({"--headless", "--seconds", "soon"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("usage:"), std::string::npos) << bad.err;
}

TEST(HeadlessRunTest, CheckContentPassesOnShippedAssetsAndNamesABrokenFile) {
    ProcessResult good = RunGame({"--check-content"});
    EXPECT_EQ(good.exitCode, 0) << good.out << good.err;

    TempFolder copy("e2e-assets");
    fs::copy(PA_SOURCE_ASSETS, copy.path / "assets", fs::copy_options::recursive);
    {
        // The inner block closes the stream, so the text is written out before the game process
        // reads the file.
        std::ofstream broken(copy.path / "assets" / "scenes" / "demo.json", std::ios::trunc);
        // This is well-formed JSON; only the text value of interval is wrong, so the check must
        // report the path to that field and not a parse error.
        broken << R"({"objects": [{"name": "Spawner", "components": [{"type": "CloneSpawner", "interval": "often"}]}]})";
    }
    ProcessResult bad = RunGame({"--check-content", "--assets", (copy.path / "assets").string()});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.out.find("scenes/demo.json"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("objects[0].components[0].interval"), std::string::npos) << bad.out;
}

TEST(HeadlessRunTest, ADamagedStoreIsSetAsideAndTheGameStillStarts) {
    TempFolder data("e2e-store");
    {
        std::ofstream junk(data.path / "store.sqlite3", std::ios::binary);
        junk << "this is not a database, just some bytes that were left behind";
    }
    ProcessResult run = RunGame({"--headless", "--scene", "demo", "--seconds", "1", "--data-dir", data.path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    bool setAside = false;
    // A find result of 0 means the name starts with the prefix; what follows it is left open.
    for (const auto& entry : fs::directory_iterator(data.path))
        if (entry.path().filename().string().find("store-damaged-") == 0) setAside = true;
    EXPECT_TRUE(setAside);
    EXPECT_NE(run.err.find("store-damaged-"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace pa::test
