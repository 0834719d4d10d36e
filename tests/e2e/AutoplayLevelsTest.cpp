#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ParamName.h"
#include "support/RunProcess.h"
#include "support/SavedProgress.h"
#include "support/TempFolder.h"

namespace pa::test {
namespace {

// The shipped levels played headless by the game itself (--autoplay): one level of every
// objective kind, every goal level (their scripted wins walk past the guards; these fight them),
// and the duel, each on a seed the autopilot wins.
struct AutoplayRun {
    const char* scene;
    const char* prefix;
    int level;
    const char* name;  // the objective kind, for the test's name
    int seed;
    int seconds;
};

std::ostream& operator<<(std::ostream& out, const AutoplayRun& r) { return out << r.scene << "/" << r.level << " " << r.name; }

const AutoplayRun Runs[] = {
    {"campaign-shore", "shore-", 0, "DestroyCrates", 1, 70},
    {"campaign-shore", "shore-", 1, "GoalsAcrossWater", 1, 40},
    {"campaign-shore", "shore-", 2, "DestroySomeOfTheCamp", 1, 50},
    {"campaign-shore", "shore-", 3, "SurviveGuardingTheTower", 1, 100},
    {"campaign-shore", "shore-", 4, "Boss", 2, 100},
    {"campaign-ridge", "ridge-", 1, "GoalsOnLedges", 1, 40},
    {"campaign-ridge", "ridge-", 3, "DestroyBeforeTheClock", 1, 90},
    {"level", "", 3, "GoalsAlongTheBridge", 1, 50},
    {"level", "", 5, "Survive", 1, 70},
    {"duel", "", 0, "Duel", 2, 40},
};

class AutoplayLevel : public ::testing::TestWithParam<AutoplayRun> {};

TEST_P(AutoplayLevel, IsWonByTheAutopilot) {
    const AutoplayRun& run = GetParam();
    TempFolder scratch(std::string("autoplay-") + run.scene + "-" + std::to_string(run.level));
    SaveProgress(scratch.path, {{std::string(run.prefix) + "current-level", run.level}});
    ProcessResult result =
        RunGame({"--headless", "--scene", run.scene, "--seconds", std::to_string(run.seconds), "--seed",
                 std::to_string(run.seed), "--data-dir", scratch.path.string(), "--autoplay"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err.find("error: "), std::string::npos) << result.err;
    const nlohmann::json summary = nlohmann::json::parse(result.out);
    EXPECT_EQ(summary.at("outcome"), "won") << summary.dump();
}

std::string RunName(const ::testing::TestParamInfo<AutoplayRun>& run) {
    return SceneParamName(run.param.scene) + "_" + std::to_string(run.param.level) + "_" + run.param.name;
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayLevel, ::testing::ValuesIn(Runs), RunName);

// The autopilot draws on nothing but the world: the same command plays the same game. (The
// duel, because a won level would store the next one and the second run would play that.)
TEST(Autoplay, PlaysTheSameGameForTheSameSeed) {
    RunGameTwiceExpectingTheSame("autoplay", {"--headless", "--scene", "duel", "--seconds", "20", "--seed", "3",
                                              "--autoplay"});
}

// The autopilot's slips come from the seed, so a balance run's seeds are different games.
TEST(Autoplay, PlaysAnotherGameForAnotherSeed) {
    std::vector<nlohmann::json> counters;
    for (const char* seed : {"2", "3"}) {
        TempFolder scratch(std::string("autoplay-seed-") + seed);
        ProcessResult result = RunGame({"--headless", "--scene", "duel", "--seconds", "20", "--seed", seed, "--data-dir",
                                        scratch.path.string(), "--autoplay"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        counters.push_back(nlohmann::json::parse(result.out).at("counters"));
    }
    EXPECT_NE(counters[0], counters[1]) << counters[0].dump();
}

}  // namespace
}  // namespace pa::test
