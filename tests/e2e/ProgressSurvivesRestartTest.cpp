#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/IntStore.h"
#include "support/InputScript.h"
#include "support/RunProcess.h"
#include "support/TempFolder.h"

namespace pa::test {
namespace {

// Quitting and starting the game again keeps the progress: two real game processes on one
// data folder, the second playing on from what the first one won. The free-play scene is
// used because its first two levels (Landing, The Ring) fall to the same scripted brawl.
TEST(ProgressSurvivesRestart, TheNextRunPlaysTheLevelAfterTheOneTheLastRunWon) {
    TempFolder data("restart-data");
    TempFolder scripts("restart-input");
    const std::string input = (scripts.path / "brawl.txt").string();
    std::ofstream(input) << Brawl().Text();

    auto play = [&] {
        ProcessResult run = RunGame({"--headless", "--scene", "level", "--seconds", "55", "--seed", "5", "--data-dir",
                                     data.path.string(), "--input", input});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return nlohmann::json::parse(run.out);
    };
    auto stored = [&](const std::string& key) {
        Log log;
        return IntStore::Open(data.path, log)->GetInt(key, -1);
    };

    // A fresh folder: level 0. Its win is on disk once the process has gone.
    const nlohmann::json first = play();
    ASSERT_EQ(first.at("outcome"), "won") << first.dump();
    EXPECT_EQ(stored("current-level"), 1);
    EXPECT_EQ(stored("unlocked-level"), 1);

    // A new process reads level 1 back and plays it: winning it stores level 2, which a run
    // that had started over from level 0 could not.
    const nlohmann::json second = play();
    ASSERT_EQ(second.at("outcome"), "won") << second.dump();
    EXPECT_EQ(second.at("storeWrites").value("current-level", -1), 2) << second.dump();
    EXPECT_EQ(stored("current-level"), 2);
    EXPECT_EQ(stored("unlocked-level"), 2);
}

}  // namespace
}  // namespace pa::test
