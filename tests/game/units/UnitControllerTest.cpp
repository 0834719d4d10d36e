/*
 * Pins down how a unit turns commands into motion: move wishes and their expiry, forces under a
 * speed cap, jumps, turning, the ground check and the refusal of commands after death. Most tests
 * build a fresh arena with one unit, run a frame, set the state by hand, give a command and read
 * the stats, body or animator. Movement needs further frames, since the wish is stored first and
 * acts as a force later, while jumps and turns are read back at once. Where cases are listed in a
 * table, the expected numbers follow from the mass, the frame time and the cap.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "CombatArena.h"
#include "game/units/OnGroundChecker.h"

namespace pa::test {
namespace {

using namespace pa::game;

TEST(UnitController, AMoveWishLivesOneTenthOfASecondAfterTheLastCommand) {
    CombatArena a;
    UnitRig u = a.MakeUnit("U", Vec3(0));
    a.RunFrames(1);
    u.controller->MoveTwoAxis(0, 1, 100);
    u.controller->Move(1, 50);
    // The last argument is a percentage of a top speed of 20, so 50 gives a cap of 10 and replaces
    // the full cap set by the line before.
    EXPECT_FLOAT_EQ(u.stats->curMaxSpeed, 10);
    EXPECT_FLOAT_EQ(u.stats->sideMove, 1) << "Move leaves the sideways wish alone";
    // Repeated commands keep postponing the reset.
    for (int i = 0; i < 12; ++i) {
        // Twelve frames of 1/60 s make 0.2 s, twice the lifetime of a wish, so it survives only if
        // each new command restarts the countdown.
        a.RunFrames(1);
        u.controller->Move(1, 50);
    }
    EXPECT_FLOAT_EQ(u.stats->forwardMove, 1);
    EXPECT_FLOAT_EQ(u.stats->sideMove, 1);
    // This stops two frames short of the tenth of a second, at about 0.067 s, where the wish must
    // still hold. The next two frames complete it, which keeps both checks clear of rounding at
    // the edge.
    a.RunFor(0.1f - 2 * CombatArena::FrameDt);
    EXPECT_FLOAT_EQ(u.stats->forwardMove, 1);
    a.RunFor(2 * CombatArena::FrameDt);
    EXPECT_FLOAT_EQ(u.stats->forwardMove, 0);
    EXPECT_FLOAT_EQ(u.stats->sideMove, 0);
    EXPECT_FLOAT_EQ(u.stats->curMaxSpeed, 10) << "the cap outlives the wish";
}

TEST(UnitController, IsWalkingFollowsTheWishWithStrictBounds) {
    struct Case {
        float forward, side;
        bool walking;
    };
    // A wish of 0.1f on one axis already counts as walking and 0.0999f does not. The pair 0.05 and
    // -0.05 shows that the sizes of the two axes are not added up, since together they would reach
    // 0.1.
    const std::vector<Case> cases = {{0.1f, 0, true}, {-0.1f, 0, true}, {0, -0.1f, true},
                                     {0.0999f, 0, false}, {0.05f, -0.05f, false}, {1, 0, true}};
    CombatArena a;
    UnitRig u = a.MakeUnit("U", Vec3(0));
    // One unit serves all cases; each command overwrites both axes, so nothing is left over from
    // the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward << ", " << c.side);
        // A cap of 0: the wish is recorded but moves nothing.
        u.controller->MoveTwoAxis(c.forward, c.side, 0);
        a.RunFrames(1);
        EXPECT_EQ(u.anim->GetBool("is walking"), c.walking);
        EXPECT_FLOAT_EQ(glm::length(u.body->velocity()), 0);
    }
}

// Frames of exactly one physics step: a force added in one frame's update moves the body in the
// next frame's step, by F x 0.02 / m.
TEST(UnitController, ForcesPushOnlyWhileTheSpeedIsBelowTheCap) {
    struct Case {
        const char* name;
        float yaw;
        Vec3 start;
        float forward, side, percent;
        // The velocity once pushing has stopped. At 10 percent the cap is 2: from rest the speed
        // goes 0.8, 1.6, 2.4, because 1.6 is still below the cap and earns one more push. Likewise
        // 1.9 becomes 2.7. With 1.5 and -1.5 the sum is 3, above the cap of 2.5, though the length
        // of about 2.12 would still be below it.
        Vec3 settled;
    };
    // Per step the wish adds 20 x 1 x 0.02 x 100 x 0.02 / 1 = 0.8 units per second.
    const std::vector<Case> cases = {
        {"from rest up to the cap and one step past it", 0, Vec3(0), 1, 0, 10, Vec3(0, 0, 2.4f)},
        {"just under the cap gets one more step", 0, Vec3(0, 0, 1.9f), 1, 0, 10, Vec3(0, 0, 2.7f)},
        {"at the cap nothing is added", 0, Vec3(0, 0, 2), 1, 0, 10, Vec3(0, 0, 2)},
        {"above the cap nothing pulls it back", 0, Vec3(0, 0, 5), -1, 0, 10, Vec3(0, 0, 5)},
        {"speed is |vx| + |vz|, not the length", 0, Vec3(1.5f, 0, -1.5f), 1, 0, 12.5f, Vec3(1.5f, 0, -1.5f)},
        {"forward is the unit's facing", 90, Vec3(0), 1, 0, 10, Vec3(2.4f, 0, 0)},
        {"sideways is the unit's right", 0, Vec3(0), 0, -1, 10, Vec3(-2.4f, 0, 0)},
        {"a cap of 0 never moves the unit", 0, Vec3(0), 1, 0, 0, Vec3(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatArena a;
        UnitRig u = a.MakeUnit("U", Vec3(0), c.yaw);
        a.world.Frame(0.02f);
        // The velocity is set after the first frame, so the pushes start from exactly this value.
        u.body->SetVelocity(c.start);
        // Three pushes are the most a case needs; the remaining steps prove that the speed then
        // stays where it is. Repeating the command also keeps the wish from expiring.
        for (int i = 0; i < 12; ++i) {
            u.controller->MoveTwoAxis(c.forward, c.side, c.percent);
            a.world.Frame(0.02f);
        }
        const Vec3 v = u.body->velocity();
        EXPECT_NEAR(v.x, c.settled.x, 1e-3);
        EXPECT_NEAR(v.y, 0, 1e-3);
        EXPECT_NEAR(v.z, c.settled.z, 1e-3);
    }
}

// A jump gives a fixed push of 10 divided by the mass, after the old vertical speed has been
// cleared. A unit of mass 1 falling at 15 therefore leaves at 10 and not at -5, and one of mass 2
// leaves at 5. Horizontal speed is kept, and in the air or dead nothing changes at all.
TEST(UnitController, EveryJumpStartsFromAVerticalSpeedOfZero) {
    struct Case {
        const char* name;
        float mass;
        bool onGround, dead;
        Vec3 before, after;
    };
    const std::vector<Case> cases = {
        {"falling fast", 1, true, false, Vec3(3, -15, 0), Vec3(3, 10, 0)},
        {"rising", 1, true, false, Vec3(0, 4, -2), Vec3(0, 10, -2)},
        {"a heavier unit", 2, true, false, Vec3(0, -15, 0), Vec3(0, 5, 0)},
        {"in the air", 1, false, false, Vec3(3, -15, 0), Vec3(3, -15, 0)},
        {"dead", 1, true, true, Vec3(3, -15, 0), Vec3(3, -15, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatArena a;
        UnitOptions o;
        o.mass = c.mass;
        UnitRig u = a.MakeUnit("U", Vec3(0), 0, o);
        a.RunFrames(1);
        // Both flags are set after the frame and no other frame runs before the jump, so no update
        // can replace them. Reading the velocity straight afterwards also keeps gravity out of the
        // numbers.
        u.stats->onGround = c.onGround;
        u.stats->isDead = c.dead;
        u.body->SetVelocity(c.before);
        u.controller->Jump();
        const Vec3 v = u.body->velocity();
        EXPECT_NEAR(v.x, c.after.x, 1e-4);
        EXPECT_NEAR(v.y, c.after.y, 1e-4);
        EXPECT_NEAR(v.z, c.after.z, 1e-4);
    }
}

TEST(OnGroundChecker, SeesGroundOnlyOnItsLayersAndWithinItsBox) {
    CombatArena a;
    a.Ground();
    UnitRig u = a.MakeUnit("U", Vec3(0));
    // The checker sits on a child of the unit, so its box moves along when the root is raised
    // below.
    SceneObject& feet = a.world.CreateObject("Feet", u.root);
    auto* checker = feet.AddComponent<OnGroundChecker>();
    checker->unit = Ref<UnitController>(u.controller);
    checker->hitLayers = LayerMask::Of(GroundLayer);
    a.RunFrames(2);
    EXPECT_TRUE(u.stats->onGround);

    u.root->transform().SetPosition(Vec3(0, 0.2f, 0));  // the box reaches 0.15 below the feet
    a.RunFrames(2);
    EXPECT_FALSE(u.stats->onGround);

    // The unit's own capsule counts once its layer is in the mask.
    checker->hitLayers = LayerMask::Of(UnitLayer);
    a.RunFrames(2);
    EXPECT_TRUE(u.stats->onGround);
}

TEST(UnitController, TurnFaceTurnsOnTheHorizontalPlane) {
    struct Case {
        const char* name;
        Vec3 target;
        float smooth;  // per second; one frame is 1/60 s
        // The fraction turned is smooth times the frame time, at most 1. A value of 60 gives 60 /
        // 60 = 1 and the full 45 degrees; 30 gives one half, so a target at 90 degrees leaves the
        // unit at 45; 600 gives 10, which must not overshoot.
        float expectedYaw;
    };
    const std::vector<Case> cases = {
        {"snaps when a frame's fraction reaches 1", Vec3(5, 0, 5), 60, 45},
        {"the target's height never tilts the unit", Vec3(5, 30, 5), 600, 45},
        {"half a frame's way", Vec3(10, 0, 0), 30, 45},
        {"straight above keeps the facing", Vec3(0, 10, 0), 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatArena a;
        UnitRig u = a.MakeUnit("U", Vec3(0));
        SceneObject& t = a.world.CreateObject("Target");
        t.transform().SetPosition(c.target);
        a.RunFrames(1);
        u.controller->TurnFace(&t.transform(), c.smooth);
        const Vec3 f = u.root->transform().forward();
        EXPECT_NEAR(f.y, 0, 1e-5);
        // Yaw is measured from +Z towards +X, hence x before z: a unit facing (1, 0, 0) has a yaw
        // of 90.
        const float yaw = glm::degrees(std::atan2(f.x, f.z));
        EXPECT_NEAR(yaw, c.expectedYaw, 1e-2);
    }
}

TEST(UnitController, TurnRotatesAboutTheUnitsOwnVerticalAxis) {
    CombatArena a;
    UnitRig u = a.MakeUnit("U", Vec3(0), 10);
    // The angle is in degrees and is added to the current yaw, 10 + 30 = 40. No frame has run, so
    // it is not scaled by time.
    u.controller->Turn(30);
    const Vec3 f = u.root->transform().forward();
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 40, 1e-3);
}

TEST(UnitController, ADeadUnitRefusesEveryCommandButKeepsReportingItsMotion) {
    CombatArena a;
    UnitRig u = a.MakeUnit("U", Vec3(0));
    a.RunFrames(1);
    u.controller->Move(1, 0);  // walking, without any force
    a.RunFrames(1);
    EXPECT_TRUE(u.anim->GetBool("is walking"));
    u.controller->Dead();
    EXPECT_TRUE(u.stats->isDead);

    const Quat facing = u.root->transform().rotation();
    u.controller->MoveTwoAxis(-1, -1, 100);
    u.controller->Turn(90);
    u.controller->Jump();
    EXPECT_FALSE(u.controller->Attack());
    EXPECT_FALSE(u.controller->Skill());
    // The wish is still the 1 given before death; had the refused command got through, it would
    // read -1.
    EXPECT_FLOAT_EQ(u.stats->forwardMove, 1);
    EXPECT_EQ(u.anim->TriggerCount("attack"), 0);
    EXPECT_LT(AngleBetween(facing, u.root->transform().rotation()), 1e-3f);

    u.body->SetVelocity(Vec3(1, 2, -3));
    a.RunFrames(1);
    // The horizontal speed is |1| + |-3| = 4, the same sum that the cap is compared with, and not
    // the length of about 3.16.
    EXPECT_FLOAT_EQ(u.anim->GetFloat("horizontal speed"), 4);
    EXPECT_FLOAT_EQ(u.anim->GetFloat("vertical speed"), 2);
    EXPECT_TRUE(u.anim->GetBool("is walking")) << "keeps its last value";
    EXPECT_NEAR(glm::length(u.body->velocity() - Vec3(1, 2, -3)), 0, 1e-4) << "no movement force";
}

}  // namespace
}  // namespace pa::test
