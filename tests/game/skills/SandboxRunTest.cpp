#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

namespace pa::test {
namespace {

// The sandbox stages six lanes, one per skill, each hero scripted against its own dummies:
// a melee duel ending in a death, a dash, a smash that shoves a crate, bombs, a rocket volley
// and a hook that kills, eats and heals.
TEST(SandboxRun, StagesHitsDeathsAndEverySkillTheSameWayEveryTime) {
    const ProcessResult first = RunGameTwiceExpectingTheSame(
        "sandbox", {"--headless", "--scene", "sandbox", "--seconds", "20", "--seed", "1"});
    ASSERT_EQ(first.exitCode, 0) << first.err;

    const nlohmann::json summary = nlohmann::json::parse(first.out);
    const nlohmann::json& counters = summary.at("counters");
    auto count = [&](const std::string& name) { return counters.value(name, 0LL); };
    EXPECT_GE(count("deaths"), 1) << counters.dump();
    EXPECT_GE(count("hits"), count("meleeHits") + count("projectileHits") + count("hookHits"));
    for (const char* skill : {"DashSkill", "StrikeSkill", "SmashSkill", "ThrowSkill", "RocketSkill", "HookSkill"})
        EXPECT_GE(count(std::string("skill.") + skill), 1) << skill;
    for (const char* hero : {"Vex", "Brann", "Gorm", "Pip", "Nova", "Hask"})
        EXPECT_GE(count(std::string("hitsBy.") + hero), 1) << hero;
    for (const char* effect : {"meleeHits", "projectileHits", "hookHits", "eats", "heals"})
        EXPECT_GE(count(effect), 1) << effect;
}

}  // namespace
}  // namespace pa::test
