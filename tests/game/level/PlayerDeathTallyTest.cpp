/*
 * Ends a level in four ways and checks the `playerDeaths` counter in its report. Each case resets
 * the shared game state, starts a level, lets it run to 2 s and plays its acts half a second
 * apart, so that one ending is settled before the next act. Whatever ends the level first decides
 * the count.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/UniversalFunction.h"
#include "tests/game/level/LevelSceneRig.h"

namespace pa::test {
namespace {

using game::UniversalFunction;
using Lose = LevelOptions::Lose;

// The balance tool tells a loss by the hero's death from one to the level's lose condition by
// this counter, so it counts exactly the deaths that ended the level.
TEST(PlayerDeathTally, CountsTheHerosDeathOnlyWhenItEndsTheLevel) {
    struct Case {
        const char* name;
        Lose lose;
        std::vector<std::function<void(LevelSceneRig&)>> acts;
        long long deaths;
    };
    auto breakCrate = [](LevelSceneRig& s) { s.BreakCrate(); };
    auto killPlayer = [](LevelSceneRig& s) { s.KillPlayer(); };
    // Takes the hero out of the world without a killing blow; the case expects this to count like
    // a death.
    auto removePlayer = [](LevelSceneRig& s) { s.world.Destroy(*s.LevelHero()); };
    auto clockRunsOut = [](LevelSceneRig& s) { s.RunUntil(4); };
    const std::vector<Case> cases = {
        {"the hero dies", Lose::None, {killPlayer}, 1},
        {"the hero is carried off without dying", Lose::None, {removePlayer}, 1},
        {"the hero dies after the win", Lose::None, {breakCrate, killPlayer}, 0},
        {"the hero dies after the lose condition", Lose::Untracked, {clockRunsOut, killPlayer}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UniversalFunction::ResetForTests();
        LevelOptions options;
        options.lose = c.lose;
        LevelSceneRig s(options);
        s.Start();
        s.RunUntil(2);
        for (const auto& act : c.acts) {
            act(s);
            s.RunFor(0.5);
        }
        EXPECT_TRUE(s.lord->IsFinished());
        const auto counter = s.report->counters.find("playerDeaths");
        // A level that counted no death may leave the counter out of its report, which is read as
        // 0.
        EXPECT_EQ(counter == s.report->counters.end() ? 0 : counter->second, c.deaths);
    }
    UniversalFunction::ResetForTests();
}

}  // namespace
}  // namespace pa::test
