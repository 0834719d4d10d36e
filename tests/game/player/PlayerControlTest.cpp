/*
 * Drives the player control on the hand-wired `PlayerScene` and reads the outcome off the unit's
 * stats, its transform and the HUD parts. Stick and keys become movement wishes and a speed cap on
 * the stats, and in unlocked mode also a turn of the unit. Attacks and skills go to the unit and
 * start a button refill only when accepted, while health losses are passed on to the bar. Nothing
 * is steered before `SetPlayer` has named a unit, and each test runs one frame before that call so
 * that the components have started up.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ComponentType.h"
#include "engine/physics/RigidBody.h"
#include "tests/game/player/PlayerScene.h"

namespace pa::test {
namespace {

// The wish a frame leaves behind when no command touched it.
constexpr float UntouchedForward = 0.5f;
// Commands write wishes of -1, 0 or 1 and caps that are not negative, so these values survive only
// when nothing was written.
constexpr float UntouchedSide = 0.25f;
constexpr float UntouchedCap = -1;

// One row of the table: the steering mode, the stick's pull in units of up to 100 per axis, the
// held keys, and what the stats and the unit's heading must be after a single frame. The cap reads
// as a percentage because the scene's unit has a `maxSpeed` of 100.
struct Steering {
    const char* name;
    bool locked;
    float h, v;
    std::string keys;  // held during the frame: any of "ADWS"
    float forward, side, cap;
    float yaw;  // degrees turned in the frame
    bool paused = false;
    bool dead = false;
};

// Any character other than A, D or W counts as S, so a mistyped key in the table would go
// unnoticed.
Key KeyOf(char c) {
    switch (c) {
        case 'A': return Key::A;
        case 'D': return Key::D;
        case 'W': return Key::W;
        default: return Key::S;
    }
}

TEST(PlayerControl, OneFrameOfStickAndKeysGivesTheseCommands) {
    const float Diagonal = std::sqrt(2.0f) * 100;
    const float F = UntouchedForward, S = UntouchedSide, C = UntouchedCap;
    // Locked, the cap is the length of the stick's pull, so (-3, -4) gives 5. A and D set the
    // sideways wish and clear the forward one, while W and S set the forward wish and keep the
    // sideways one. Unlocked, the stick turns the unit by h / 50 degrees a frame and A or D by 5,
    // so a full pull right with D gives 2 + 5 = 7; the cap then comes from the vertical pull
    // alone.
    const std::vector<Steering> cases = {
        {"locked diagonal: both wishes, cap over 100 %", true, 100, 100, "", 1, 1, Diagonal, 0},
        {"locked stick back", true, 0, -40, "", -1, 0, 40, 0},
        {"locked stick right", true, 30, 0, "", 0, 1, 30, 0},
        {"locked: only the stick's signs pick the wish", true, -3, -4, "", -1, -1, 5, 0},
        {"locked stick forward with A: sideways only", true, 0, 100, "A", 0, -1, 100, 0},
        {"locked D", true, 0, 0, "D", 0, 1, 100, 0},
        {"locked A and D: D comes last", true, 0, 0, "AD", 0, 1, 100, 0},
        {"locked A and W: W restores forward, keeps sideways", true, 0, 0, "AW", 1, -1, 100, 0},
        {"locked S on its own keeps the old sideways wish", true, 0, 0, "S", -1, S, 100, 0},
        {"locked W and S: S comes last", true, 60, 0, "WS", -1, 1, 100, 0},
        {"locked, nothing held: no command", true, 0, 0, "", F, S, C, 0},
        {"locked keys do not turn", true, 100, 0, "AD", 0, 1, 100, 0},
        {"unlocked stick left turns 2 degrees, no wish", false, -100, 0, "", F, S, C, -2},
        {"unlocked stick forward 30", false, 0, 30, "", 1, S, 30, 0},
        {"unlocked back and right", false, 50, -20, "", -1, S, 20, 1},
        {"unlocked A turns left", false, 0, 0, "A", F, S, C, -5},
        {"unlocked stick right and D add up", false, 100, 0, "D", F, S, C, 7},
        {"unlocked W overrides the stick's backward wish", false, 0, -50, "W", 1, S, 100, 0},
        {"unlocked, nothing held: no command", false, 0, 0, "", F, S, C, 0},
        {"paused: turning still acts", false, -100, 0, "", F, S, C, -2, true},
        {"a dead unit refuses everything", true, 100, 100, "W", F, S, C, 0, false, true},
        {"a dead unit does not turn", false, 100, 0, "D", F, S, C, 0, false, true},
    };
    for (const Steering& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerScene s;
        s.RunFrames(1);
        if (c.h != 0 || c.v != 0) s.HoldStick(c.h, c.v);
        s.Assign();
        // The control starts out locked, so only the unlocked rows need a call.
        if (!c.locked) s.control->UnLockTarget();
        // The marker values go in after the unit is assigned and just before the one frame under
        // test, so whatever differs afterwards was written by that frame.
        s.stats->forwardMove = UntouchedForward;
        s.stats->sideMove = UntouchedSide;
        s.stats->curMaxSpeed = UntouchedCap;
        s.stats->isDead = c.dead;
        for (char k : c.keys) s.input.QueueKey(KeyOf(k), true);
        // Game time stands still but frames still run. The turn is a fixed angle a frame, not
        // scaled by the time step, so it must still happen.
        if (c.paused) s.world.time().timeScale = 0;
        const Quat before = s.unit.transform().rotation();

        s.RunFrames(1);

        EXPECT_FLOAT_EQ(s.stats->forwardMove, c.forward);
        EXPECT_FLOAT_EQ(s.stats->sideMove, c.side);
        EXPECT_NEAR(s.stats->curMaxSpeed, c.cap, 1e-3);
        // Comparing forward directions avoids angle wrap-around and the two signs of a quaternion.
        // The unit only turns about the vertical axis, so x and z are enough.
        const Vec3 expected = before * EulerDegrees(0, c.yaw, 0) * axis::Forward;
        const Vec3 actual = s.unit.transform().forward();
        EXPECT_NEAR(actual.x, expected.x, 1e-5);
        EXPECT_NEAR(actual.z, expected.z, 1e-5);
    }
}

TEST(PlayerControl, SteersOnlyOnceAUnitIsAssignedAndTurnsEveryFrame) {
    PlayerScene s;
    s.RunFrames(1);
    s.control->UnLockTarget();
    s.HoldStick(100, 100);
    s.input.QueueKey(Key::W, true);
    // Stick and W are held with no unit assigned, so neither the speed cap nor the heading may
    // change.
    s.RunFrames(3);
    EXPECT_FLOAT_EQ(s.stats->curMaxSpeed, 0);
    EXPECT_FLOAT_EQ(s.unit.transform().eulerAngles().y, 0);

    // SetPlayer leaves the steering mode as it was.
    s.Assign();
    EXPECT_FALSE(s.control->isTargetLocked);
    // Five frames at 2 degrees each make the 10 degrees below.
    s.RunFrames(5);
    EXPECT_NEAR(s.unit.transform().eulerAngles().y, 10, 1e-3) << "2 degrees a frame";
    EXPECT_FLOAT_EQ(s.stats->forwardMove, 1);

    // The stick is still held to the right: once locked it gives a sideways wish instead of a
    // turn, so the heading stays at 10 degrees.
    s.control->LockTarget();
    EXPECT_TRUE(s.control->isTargetLocked);
    s.RunFrames(1);
    EXPECT_NEAR(s.unit.transform().eulerAngles().y, 10, 1e-3);
    EXPECT_FLOAT_EQ(s.stats->sideMove, 1);
}

TEST(PlayerControl, HoldingSpaceJumpsInEveryFrame) {
    PlayerScene s;
    auto* body = s.unit.AddComponent<RigidBody>();
    // Without gravity, only a jump can change the vertical speed set below.
    body->SetUseGravity(false);
    s.controller->body = body;
    s.RunFrames(1);
    s.Assign();
    s.stats->onGround = true;  // no ground checker: the unit stands wherever it is
    s.input.QueueKey(Key::Space, true);
    for (int i = 0; i < 3; ++i) {
        // The unit is made to fall again before each frame. The jump has to replace this speed,
        // not add to it, or the result would be 3 below `jumpForce`.
        body->SetVelocity(Vec3(0, -3, 0));
        s.RunFrames(1);
        EXPECT_NEAR(body->velocity().y, s.stats->jumpForce, 1e-4) << "frame " << i;
    }
    s.input.QueueKey(Key::Space, false);
    body->SetVelocity(Vec3(0, -3, 0));
    s.RunFrames(1);
    EXPECT_NEAR(body->velocity().y, -3, 1e-4);
}

TEST(PlayerControl, SetPlayerWiresTheUnitTheCameraAndTheNameplate) {
    PlayerScene s;
    // A marker deeper down comes after the first one found, depth first from the unit itself.
    SceneObject& deeper = s.world.CreateObject("Deeper", &s.eyes);
    deeper.AddComponent<game::CameraTag>();
    s.receptor->maxDurability = 250;
    s.RunFrames(1);
    s.receptor->durability = 120;  // health already lost counts from full
    s.Assign("Vex", Color{0.2f, 0.4f, 0.6f, 1});

    EXPECT_EQ(s.control->unitControl.get(), s.controller);
    EXPECT_EQ(s.control->receptor.get(), s.receptor);
    EXPECT_EQ(s.follow->target.get(), &s.eyes.transform());
    EXPECT_EQ(s.nameText->text, "Vex");
    EXPECT_EQ(s.nameText->color, (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_FALSE(s.avatarImage->sprite);
    // Watching starts from the full 250 rather than the current 120, so the next frame sees a drop
    // of 130 and brings the bar to 120 / 250 = 0.48.
    EXPECT_FLOAT_EQ(s.control->LastHealth(), 250);

    s.RunFrames(1);
    EXPECT_NEAR(s.barImage->fillAmount(), 120.0f / 250, 1e-6) << "the first frame shows the loss";

    // A unit without a marker leaves the camera where it is.
    SceneObject& other = s.world.CreateObject("Other");
    // This unit has neither a health receptor nor stats. Assigning it must also drop the receptor
    // and camera target of the unit before it.
    other.AddComponent<game::UnitController>();
    s.control->SetPlayer(&other, "Other", Color{}, SpriteRef());
    EXPECT_FALSE(s.follow->target);
    EXPECT_FALSE(s.control->receptor);
    s.RunFrames(2);  // no health to watch, no stats to steer: nothing to do, nothing breaks
}

TEST(PlayerControl, OnlyHealthLossesReachTheBar) {
    // `change` is measured from the health the bar last showed, not from the previous frame. After
    // 80 was shown, 90 and 85 pass unseen, and 75 is sent as 75 - 80 = -5 rather than -10. The
    // last step sends -10 - 75 = -85, and the fill stops at 0.
    struct Step {
        float durability;
        bool shown;
        float change;
        float fill;
    };
    const Step steps[] = {
        {80, true, -20, 0.8f},
        {90, false, 0, 0.8f},  // a heal keeps the old fill
        {85, false, 0, 0.8f},  // still above what the bar last showed
        {75, true, -5, 0.75f},
        {-10, true, -85, 0},
    };
    PlayerScene s;
    s.RunFrames(1);
    s.Assign();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.durability);
        s.receptor->durability = step.durability;
        s.RunFrames(1);
        // A forwarded loss starts a shake of ten ticks; the bar's last change is what was sent.
        EXPECT_EQ(s.healthBar->ShakeTicksLeft(), step.shown ? 10 : 0);
        if (step.shown) {
            EXPECT_FLOAT_EQ(s.healthBar->LastDamage(), step.change);
        }
        EXPECT_NEAR(s.barImage->fillAmount(), step.fill, 1e-6);
        s.RunFor(1);  // let the shake run out
        EXPECT_EQ(s.healthBar->ShakeTicksLeft(), 0);
    }
}

TEST(PlayerControl, AcceptedAttacksAndSkillsStartTheButtonRefills) {
    PlayerScene s;
    // The two waiting times differ, so a refill started with the other action's time would show up
    // in `TargetTime`.
    s.stats->attackCooldown = 0.5f;
    s.skill->coolDown = 3;
    s.RunFrames(1);
    s.Assign();

    s.control->Attack();
    EXPECT_FALSE(s.stats->attackReady);
    EXPECT_FLOAT_EQ(s.attackRefill->TargetTime(), 0.5f);
    EXPECT_TRUE(s.attackRefill->IsCallPending("FillBar"));
    EXPECT_FALSE(s.skillRefill->IsCallPending("FillBar"));
    s.RunFor(0.2f);
    const float counted = s.attackRefill->CurrentTime();
    EXPECT_GT(counted, 0);
    // Refused while the unit recovers: the refill goes on undisturbed.
    s.control->Attack();
    EXPECT_FLOAT_EQ(s.attackRefill->CurrentTime(), counted);

    // The attack is only 0.2 s into its 0.5 s recovery, yet the skill is accepted: each action has
    // its own readiness.
    s.control->Skill();
    EXPECT_FALSE(s.skill->isReady);
    EXPECT_FLOAT_EQ(s.skillRefill->TargetTime(), 3);
    EXPECT_TRUE(s.skillRefill->IsCallPending("FillBar"));
    s.RunFor(0.5f);
    const float skillCounted = s.skillRefill->CurrentTime();
    // Refused 0.5 s into a cool-down of 3 s, so the display's clock must not start over.
    s.control->Skill();
    EXPECT_FLOAT_EQ(s.skillRefill->CurrentTime(), skillCounted);

    // Without displays the commands still reach the unit.
    s.RunFor(3);
    // Both cool-downs have run out by now, so the unit accepts the commands and only the missing
    // displays are put to the test.
    s.control->attackCooldown = nullptr;
    s.control->skillCooldown = nullptr;
    s.control->Attack();
    s.control->Skill();
    EXPECT_FALSE(s.stats->attackReady);
    EXPECT_FALSE(s.skill->isReady);

    // A unit without a skill refuses it, and no display starts.
    s.RunFor(3);
    // The display is connected again, so an idle refill shows that the refusal kept it from
    // starting. Its earlier run ended during the wait above.
    s.control->skillCooldown = s.skillRefill;
    s.controller->attachedSkill = nullptr;
    s.control->Skill();
    EXPECT_FALSE(s.skillRefill->IsCallPending("FillBar"));
}

TEST(PlayerControl, LockingSwitchesTheUnitsOwnAIOnAndOff) {
    // The type is looked up by name, so the test needs no header for it and is skipped where it is
    // not registered.
    const ComponentType* heroAI = TypeRegistry::Find("HeroAI");
    if (!heroAI) GTEST_SKIP() << "no HeroAI component in this build";
    PlayerScene s;
    s.RunFrames(1);
    s.Assign();
    // The component is added after the unit was assigned, so the control has to look for it when
    // the lock changes, not once in `SetPlayer`.
    Component* ai = s.unit.AddComponent(*heroAI);
    s.control->UnLockTarget();
    EXPECT_FALSE(ai->enabled());
    EXPECT_FALSE(s.control->isTargetLocked);
    s.control->LockTarget();
    EXPECT_TRUE(ai->enabled());
    EXPECT_TRUE(s.control->isTargetLocked);
}

}  // namespace
}  // namespace pa::test
