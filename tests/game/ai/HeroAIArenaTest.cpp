// The AI on real bodies: it walks, fights and gets stuck against real colliders.

#include <cstdio>
#include <memory>
#include <regex>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/run/RunReport.h"
#include "game/ai/AIRig.h"
#include "game/state/UniversalFunction.h"

namespace pa::test {
namespace {

using game::HeroAI;
using game::UniversalFunction;

// A grunt with an AI on solid ground, built anew for each test. The members depend on their order:
// the report, ground and grunt need the scene, and the AI needs the grunt, which stands on another
// layer than its targets.
class HeroAIArenaTest : public ::testing::Test {
protected:
    CombatArena scene;
    RunReport& report = scene.world.AddService(std::make_unique<RunReport>());
    SceneObject& ground = scene.Ground();
    UnitRig grunt = scene.MakeUnit("Grunt", Vec3(0), 0, {.gravity = true, .layer = EnemyLayer});
    HeroAI& ai = AddAI(grunt, LayerMask::Of(UnitLayer));

    // UniversalFunction keeps state outside the scene, so it is reset on both sides of each test.
    // The members above are already built when this runs.
    void SetUp() override { UniversalFunction::ResetForTests(); }
    void TearDown() override { UniversalFunction::ResetForTests(); }

    float Distance(const SceneObject& a, const SceneObject& b) const {
        return glm::distance(a.transform().position(), b.transform().position());
    }
    // A counter that was never raised has no entry and reads as 0.
    long long Count(const std::string& counter) const {
        auto it = report.counters.find(counter);
        return it == report.counters.end() ? 0 : it->second;
    }
};

TEST_F(HeroAIArenaTest, FindsChasesAndStrikesAUnit) {
    UnitRig hero = scene.MakeUnit("Hero", Vec3(0, 0, 8), 0, {.gravity = true});
    float closest = Distance(*grunt.root, *hero.root);
    // Stops at the first damage, or after 600 frames if the hero is never hit.
    for (int guard = 0; hero.receptor->durability == hero.receptor->maxDurability && guard < 600; ++guard) {
        scene.RunFrames(1);
        closest = std::min(closest, Distance(*grunt.root, *hero.root));
    }
    EXPECT_EQ(ai.target.get(), hero.root);
    EXPECT_EQ(Count("targetsFound"), 1);
    EXPECT_LT(closest, ai.attackRange) << "it walked up to the hero";
    EXPECT_LT(hero.receptor->durability, hero.receptor->maxDurability) << "and hit it";
}

TEST_F(HeroAIArenaTest, PatrolsItsWaypointsOnFoot) {
    SceneObject& a = scene.world.CreateObject("A");
    a.transform().SetPosition(Vec3(0, 0, 14));
    SceneObject& b = scene.world.CreateObject("B");
    b.transform().SetPosition(Vec3(14, 0, 14));
    // Without drag a unit keeps sliding across its heading and circles a waypoint instead of
    // reaching it; unit templates carry drag for this.
    grunt.body->drag = 0.9f;
    ai.moveTargets = {a, b};
    // The first ten frames run even if the patrol has not begun, so the loop cannot end before it
    // starts.
    for (int guard = 0; ai.MoveMode() || guard < 10; ++guard) {
        ASSERT_LT(guard, 1200) << "still patrolling after 20 s";
        scene.RunFrames(1);
    }
    EXPECT_EQ(ai.MoveTargetCounter(), 2);
    // A and B are 14 apart and the start is about 19.8 from B, so a unit still at either place
    // fails this.
    EXPECT_LT(Distance(*grunt.root, b), 8 + 0.5f);
}

TEST_F(HeroAIArenaTest, AUnitStuckAgainstAWallFreesItselfAndWalksOn) {
    SceneObject& wall = scene.world.CreateObject("Wall");
    wall.SetLayer(GroundLayer);
    wall.transform().SetPosition(Vec3(0, 1.5f, 4));
    // The wall fills z 3.5 to 4.5 and x -4 to 4, across the straight line from the grunt to the
    // goal at z = 20.
    wall.AddComponent<BoxCollider>()->size = Vec3(8, 3, 1);
    SceneObject& goal = scene.world.CreateObject("Goal");
    goal.transform().SetPosition(Vec3(0, 0, 20));
    ai.moveTargets = {goal};

    LogCapture log(scene.world.log());
    bool wasStuck = false;
    Vec3 stuckAt{0};
    for (int guard = 0; guard < 60 * 60 && ai.MoveTargetCounter() == 0; ++guard) {
        scene.RunFrames(1);
        // Only the first place is kept, as the unit may get stuck again on its way round.
        if (ai.Obstacled() && !wasStuck) {
            wasStuck = true;
            stuckAt = grunt.root->transform().position();
        }
    }
    ASSERT_TRUE(wasStuck);
    EXPECT_LT(stuckAt.z, 4) << "stuck in front of the wall";
    EXPECT_GE(Count("unitsUnstuck"), 1);
    EXPECT_EQ(ai.MoveTargetCounter(), 1) << "it got round the wall to its waypoint";

    ASSERT_FALSE(log.lines().empty());
    const std::regex line("Grunt (\\d+\\.\\d{3})");
    // Every captured line must match in full, so any other message fails the test. With three
    // decimals, 0.001 passes the limit below and 0.002 does not.
    for (const std::string& l : log.lines()) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(l, m, line)) << l;
        EXPECT_LT(std::stof(m[1].str()), 0.0015f) << l;
    }
}

}  // namespace
}  // namespace pa::test
