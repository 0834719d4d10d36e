// The AI's decisions, on an AI unit with a kinematic body: nothing moves it but the test, so
// every distance is exact and every command shows in the unit's stats (the move wish,
// attackReady) and in its skill (isReady).

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/ai/AIRig.h"
#include "game/props/Breakable.h"
#include "game/skills/StrikeSkill.h"
#include "game/state/UniversalFunction.h"

namespace pa::test {
namespace {

using game::Breakable;
using game::HeroAI;
using game::StrikeSkill;
using game::UniversalFunction;

// Runs before the AI in every frame, because it is made first: takes an object away in the
// middle of a frame, before the AI gets its turn.
class Remover : public Component {
public:
    // Does nothing until a test sets both this and armed, so every other test carries an idle
    // Remover.
    Ref<SceneObject> victim;
    bool armed = false;
    void OnUpdate() override {
        if (armed && victim) world().Destroy(*victim);
    }
};

// A grunt at the origin facing +Z with sight 10, skill range 6 and attack range 3, carrying a
// strike skill that keeps it busy for 0.75 s. Made fresh for each case of a table. Being
// kinematic, it never gets anywhere: once the patience ticks begin (0.1 s after start-up) a grunt
// that tries to move is stuck at once, so tests of other things end before then or keep it
// from trying.
struct Arena : CombatArena {
    // Members are initialised in declaration order, whatever order the constructor lists them in.
    // This one has to stay above grunt and ai, or the AI would take its turn before the Remover.
    Remover* remover;
    UnitRig grunt;
    HeroAI* ai;
    StrikeSkill* skill;

    Arena()
        : remover(world.CreateObject("Remover").AddComponent<Remover>()),
          grunt(MakeUnit("Grunt", Vec3(0), 0, {.layer = EnemyLayer})),
          ai(&AddAI(grunt, LayerMask::Of(UnitLayer) | LayerMask::Of(PropLayer))),
          skill(grunt.root->AddComponent<StrikeSkill>()) {
        // Walking and turning still show as wishes and as rotation, but the grunt's position
        // changes only when a test sets it.
        grunt.body->SetKinematic(true);
        grunt.receptor->isShaking = false;
        grunt.controller->attachedSkill = Ref<game::Skill>(skill);
        skill->coreSkillStartTime = 0.5f;
        skill->coreSkillDuration = 0.25f;
        // The three ranges are nested, so one distance selects one band: 8 is sight only, 5 adds
        // the skill, 2 adds melee, and 12 is outside them all.
        ai->sight = 10;
        ai->skillRange = 6;
        ai->attackRange = 3;
    }

    // A unit on a searched layer, floating where it is put until something pushes it.
    UnitRig Hero(Vec3 at, const std::string& name = "Hero") { return MakeUnit(name, at); }
    // Something to chase or walk to that the search never finds: no collider, no unit.
    SceneObject& Marker(Vec3 at, std::string name = "Marker") {
        SceneObject& m = world.CreateObject(std::move(name));
        m.transform().SetPosition(at);
        return m;
    }
    // Frame 1 starts the AI and activates it (at the end of the frame); frame 2 is its first
    // decision.
    void StartAndDecideOnce() { RunFrames(2); }

    bool Moving() const { return grunt.stats->forwardMove == 1; }
    // A running total, so a test can compare it before and after a single frame.
    int Swings() const { return grunt.anim->TriggerCount("attack"); }
    bool Swung() const { return Swings() > 0; }
    // Reads the cooldown flag, so it is also true when a test has cleared isReady by hand. Tests
    // that do so must check their own setting first.
    bool UsedSkill() const { return !skill->isReady; }
};

// UniversalFunction holds static state, such as the pause flag, that outlives a test. It is reset
// on both sides, so neither an earlier test nor a failed one can leak into the next.
class HeroAIDecisionTest : public ::testing::Test {
protected:
    void SetUp() override { UniversalFunction::ResetForTests(); }
    void TearDown() override { UniversalFunction::ResetForTests(); }
};

// Each case runs three frames: start-up, a decision that can only find a target, and a decision
// that acts on it. The checks after the second frame pin the finding apart from the acting.
TEST_F(HeroAIDecisionTest, ActsOnWhatTheSphereFindsByDistanceAndKind) {
    enum Kind { Nothing, LiveUnit, DeadUnit, UnitByChild, OtherLayer, Prop, BrokenProp };
    struct Case {
        std::string name;
        Kind kind;
        float distance;
        bool skillReady;
        bool found, moves, skills, swings;
    };
    // At distance 2 both the skill range and the attack range are met. The two rows there differ
    // only in skillReady and show that a ready skill takes the place of the swing.
    const std::vector<Case> cases = {
        {"nothing around", Nothing, 0, true, false, false, false, false},
        {"in sight only", LiveUnit, 8, true, true, true, false, false},
        {"in skill range", LiveUnit, 5, true, true, true, true, false},
        {"in attack range with the skill ready: only the skill", LiveUnit, 2, true, true, true, true, false},
        {"in attack range with the skill cooling down", LiveUnit, 2, false, true, true, false, true},
        {"beyond sight", LiveUnit, 12, true, false, false, false, false},
        {"a dead unit", DeadUnit, 5, true, false, false, false, false},
        {"a unit met through a child collider", UnitByChild, 5, true, true, true, true, false},
        {"a unit on a layer not searched", OtherLayer, 5, true, false, false, false, false},
        {"an unbroken prop met through a part", Prop, 5, true, true, true, true, false},
        {"a broken prop", BrokenProp, 5, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arena a;
        a.skill->isReady = c.skillReady;
        const Vec3 at(0, 0, c.distance);
        SceneObject* expected = nullptr;
        switch (c.kind) {
            case Nothing: break;
            case LiveUnit: expected = a.Hero(at).root; break;
            // Only the flag differs from the LiveUnit case, and expected stays null: the collider
            // is there to be met, but its owner must be refused.
            case DeadUnit: a.Hero(at).stats->isDead = true; break;
            case UnitByChild: {
                UnitRig hero = a.Hero(at);
                // With the root's own capsule gone, the arm's sphere is the only collider left to
                // meet, so the target can be the root only if the search climbs from the collider
                // to the unit that owns it.
                a.world.Destroy(*hero.capsule);
                SceneObject& arm = a.world.CreateObject("Arm", hero.root);
                arm.SetLayer(UnitLayer);
                arm.transform().SetLocalPosition(Vec3(0, 1, 0));
                arm.AddComponent<SphereCollider>();
                expected = hero.root;
                break;
            }
            // Uses the grunt's own layer, which the mask given to AddAI leaves out.
            case OtherLayer: a.MakeUnit("Ally", at, 0, {.layer = EnemyLayer}); break;
            case Prop:
            case BrokenProp: {
                SceneObject& crate = a.Marker(at, "Crate");
                // Both prop cases share this set-up and differ only in this flag. The crate has no
                // collider of its own. The plank carries it, on the searched layer, while the
                // target expected is the crate.
                crate.AddComponent<Breakable>()->isBroken = c.kind == BrokenProp;
                SceneObject& plank = a.world.CreateObject("Plank", &crate);
                plank.SetLayer(PropLayer);
                plank.AddComponent<BoxCollider>();
                if (c.kind == Prop) expected = &crate;
                break;
            }
        }
        // Matters for the live unit at 12: the switch names it as expected, but it stands outside
        // the sight of 10.
        if (!c.found) expected = nullptr;
        a.StartAndDecideOnce();
        EXPECT_EQ(a.ai->target.get(), expected);
        EXPECT_FALSE(a.Moving()) << "a target found is acted on from the next frame";
        a.RunFrames(1);
        EXPECT_EQ(a.ai->target.get(), expected);
        EXPECT_EQ(a.Moving(), c.moves);
        // When the case starts with the skill cooling down, UsedSkill is true from the outset and
        // proves nothing, so only cases with a ready skill count.
        EXPECT_EQ(c.skillReady && a.UsedSkill(), c.skills);
        EXPECT_EQ(a.Swung(), c.swings);
    }
}

// The target is a marker set by hand, which the search cannot find. The first decision therefore
// already pursues it, and once dropped it stays dropped instead of being picked up again.
TEST_F(HeroAIDecisionTest, RangesAreStrictAndSightKeepsATargetAtExactlyItsRadius) {
    struct Case {
        float distance;
        bool skillReady;
        bool skills, swings, kept;
    };
    // The rows come in pairs around one limit. At 3 there is no swing but at 2.99 there is; at 6
    // no skill but at 5.99 there is; at 10 the target is kept and at 10.01 it is lost. The melee
    // pair has the skill cooling down, since a ready one would be used instead.
    for (const Case& c : std::vector<Case>{{3, false, false, false, true},
                                           {2.99f, false, false, true, true},
                                           {6, true, false, false, true},
                                           {5.99f, true, true, false, true},
                                           {10, true, false, false, true},
                                           {10.01f, true, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.distance << ", skill ready " << c.skillReady);
        Arena a;
        a.skill->isReady = c.skillReady;
        SceneObject& m = a.Marker(Vec3(0, 0, c.distance));
        a.ai->target = m;
        a.StartAndDecideOnce();
        EXPECT_EQ(c.skillReady && a.UsedSkill(), c.skills);
        EXPECT_EQ(a.Swung(), c.swings);
        EXPECT_EQ(a.ai->target.get() == &m, c.kept);
        // Pursuit commands came before the check that dropped it.
        EXPECT_TRUE(a.Moving());
    }
}

TEST_F(HeroAIDecisionTest, NoMeleeUntilTheSkillHasPlayedOut) {
    Arena a;
    a.ai->willChase = false;  // never trying to move, so never stuck, and no unstick swing
    a.ai->target = a.Marker(Vec3(0, 0, 2));
    a.StartAndDecideOnce();
    ASSERT_TRUE(a.UsedSkill());
    EXPECT_TRUE(a.ai->IsSkilling());
    // Stops at 0.7 s, just short of the 0.75 s; the 0.1 s that follows makes 0.8 and passes it.
    // The marker at 2 is inside the attack range throughout, so only the busy skill holds the
    // swing back.
    a.RunFor(0.7);
    EXPECT_FALSE(a.Swung()) << "busy for coreSkillStartTime + coreSkillDuration = 0.75 s";
    a.RunFor(0.1);
    EXPECT_FALSE(a.ai->IsSkilling());
    EXPECT_TRUE(a.Swung());
}

TEST_F(HeroAIDecisionTest, WalksWaypointsInOrderPassingOverOnesThatAreGone) {
    Arena a;
    SceneObject& near = a.Marker(Vec3(0, 0, 3), "Near");
    // At 30 it lies far outside the arrival radius of 8, so the counter can pass it only because
    // it is gone.
    SceneObject& gone = a.Marker(Vec3(0, 0, 30), "Gone");
    SceneObject& far = a.Marker(Vec3(20, 0, 0), "Far");
    a.ai->moveTargets = {near, gone, far};
    a.world.Destroy(gone);

    a.StartAndDecideOnce();
    EXPECT_EQ(a.ai->MoveTargetCounter(), 1) << "the near one is reached at once";
    EXPECT_FALSE(a.Moving()) << "no command in the frame a waypoint is reached";
    EXPECT_TRUE(a.ai->MoveMode());
    a.RunFrames(1);
    EXPECT_EQ(a.ai->MoveTargetCounter(), 2) << "a destroyed waypoint counts as reached";
    EXPECT_FALSE(a.Moving());
    a.RunFrames(1);
    EXPECT_EQ(a.ai->MoveTargetCounter(), 2);
    EXPECT_TRUE(a.Moving());
    // The grunt starts facing +Z, where forward x is 0, so any turn towards +X makes it positive.
    EXPECT_GT(a.grunt.root->transform().forward().x, 0) << "it turns towards the far waypoint";

    // Brings the waypoint to the unit, which cannot walk there: 7.9 is just inside the arrival
    // radius of 8.
    far.transform().SetPosition(Vec3(0, 0, 7.9f));
    a.RunFrames(1);
    EXPECT_EQ(a.ai->MoveTargetCounter(), 3);
    // The counter now equals the number of waypoints, but the mode is dropped only by the decision
    // after that, hence one more frame.
    a.RunFrames(1);
    EXPECT_FALSE(a.ai->MoveMode()) << "every waypoint reached: idle";
}

// The post at 3 is well within the arrival radius, so an ordinary waypoint would be ticked off in
// the first decision and the unit would set out for the second one.
TEST_F(HeroAIDecisionTest, APermanentMoveTargetIsNeverLeftBehind) {
    Arena a;
    a.ai->permanentMoveTarget = true;
    SceneObject& post = a.Marker(Vec3(0, 0, 3), "Post");
    a.ai->moveTargets = {post, a.Marker(Vec3(0, 0, 20), "Next")};
    a.StartAndDecideOnce();
    a.RunFrames(2);  // still before the first patience tick, which would find it stuck
    EXPECT_EQ(a.ai->MoveTargetCounter(), 0);
    EXPECT_FALSE(a.Moving());
    EXPECT_TRUE(a.ai->MoveMode()) << "standing by the post still counts as trying to move";
    // 9 is outside the radius of 8, so the unit has to want to walk again.
    post.transform().SetPosition(Vec3(0, 0, 9));  // pushed away from it
    a.RunFrames(1);
    EXPECT_TRUE(a.Moving());
}

TEST_F(HeroAIDecisionTest, TheArrivalRadiusGrowsWithTheUnitsOwnScale) {
    struct Case {
        float scale, distance;
        bool reached;
    };
    // The radius is 8 times the scale and the test is strict: at scale 1, 7.99 is reached and 8 is
    // not; at scale 2 the limit moves to 16.
    for (const Case& c : std::vector<Case>{{1, 7.99f, true}, {1, 8, false}, {2, 15.99f, true}, {2, 16, false}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " at " << c.distance);
        Arena a;
        // Only x is scaled, and that alone has to double the radius.
        a.grunt.root->transform().SetLocalScale(Vec3(c.scale, 1, 1));
        a.ai->moveTargets = {a.Marker(Vec3(0, 0, c.distance))};
        a.StartAndDecideOnce();
        EXPECT_EQ(a.ai->MoveTargetCounter() == 1, c.reached);
        EXPECT_EQ(a.Moving(), !c.reached);
    }
}

TEST_F(HeroAIDecisionTest, StuckTicksFillThePatienceMeterAndFreeTicksDrainIt) {
    Arena a;
    // Each stuck tick writes one line and a free tick writes none, so the number of lines serves
    // as the tick count below.
    LogCapture log(a.world.log());
    // No waypoint and no target: not trying to move, so standing still is not being stuck.
    a.RunFor(2.5);
    EXPECT_EQ(a.ai->PatienceCounter(), 0) << "the meter starts full and drains while idle";
    EXPECT_FALSE(a.ai->MoveMode());
    EXPECT_FALSE(a.ai->Obstacled());
    EXPECT_TRUE(log.lines().empty());

    a.ai->moveTargets = {a.Marker(Vec3(0, 0, 20))};
    // The guard bounds the loop, so if the ticks never come the test fails on the checks below
    // instead of hanging.
    for (int guard = 0; log.lines().size() < 19 && guard < 1000; ++guard) a.RunFrames(1);
    EXPECT_FALSE(a.ai->Obstacled()) << "19 stuck ticks";
    for (int guard = 0; log.lines().size() < 20 && guard < 1000; ++guard) a.RunFrames(1);
    EXPECT_TRUE(a.ai->Obstacled()) << "20 stuck ticks make 2 s";
    EXPECT_EQ(a.ai->PatienceCounter(), a.ai->patience);
    for (const std::string& line : log.lines()) EXPECT_EQ(line, "Grunt 0.000");

    // Now it gets somewhere: every free tick takes 0.1 off the meter.
    int freeTicks = 0;
    // Ticks are rarer than frames, so a change in the meter from one frame to the next marks one
    // free tick.
    float meter = a.ai->PatienceCounter();
    for (int guard = 0; a.ai->Obstacled() && guard < 1000; ++guard) {
        Transform& t = a.grunt.root->transform();
        t.SetPosition(t.position() + Vec3(0.01f, 0, 0));
        a.RunFrames(1);
        if (a.ai->PatienceCounter() != meter) ++freeTicks;
        meter = a.ai->PatienceCounter();
    }
    // The loop ends when the unit is no longer obstacled, and that takes all 20 ticks: the state
    // holds until the meter is empty, not merely until it drops below full.
    EXPECT_EQ(freeTicks, 20);
    EXPECT_EQ(a.ai->PatienceCounter(), 0);
    EXPECT_EQ(log.lines().size(), 20u);
}

// Unlike the test before, there is no idle spell first to drain the meter, so a single stuck tick
// is enough where that one needed 20.
TEST_F(HeroAIDecisionTest, AFirstBlockedMoveStartsTheManoeuvreAtOnce) {
    Arena a;
    LogCapture log(a.world.log());
    a.ai->moveTargets = {a.Marker(Vec3(0, 0, 20))};
    for (int guard = 0; log.lines().empty() && guard < 1000; ++guard) a.RunFrames(1);
    EXPECT_TRUE(a.ai->Obstacled()) << "the meter starts full";
}

TEST_F(HeroAIDecisionTest, TheUnstickTurnFollowsTheNumericDifferenceAndSparesACorpse) {
    Arena a;
    a.ai->target = a.Marker(Vec3(0, 0, 2));  // stays a target: it never moves out of sight
    // With the skill cooling down and willAttack off, ordinary pursuit cannot strike, so every
    // swing counted below comes from the manoeuvre.
    a.skill->isReady = false;
    a.ai->willAttack = false;
    // Trying to move and never getting anywhere: obstacled from the first tick on, with a
    // fresh goal heading at every tick.
    for (int guard = 0; !a.ai->Obstacled() && guard < 1000; ++guard) a.RunFrames(1);
    ASSERT_TRUE(a.ai->Obstacled());
    Transform& t = a.grunt.root->transform();
    const float step = 10 * a.ai->turnSpeed * CombatArena::FrameDt;
    int turned = 0;
    for (int frame = 0; frame < 240; ++frame) {
        const float yaw = t.eulerAngles().y;
        // Read before the frame, because a tick during it may draw a new heading while the turn
        // checked here follows the old one.
        const float goal = a.ai->RandomRotation();
        const int swings = a.Swings();
        // Set again every frame, so the cooldown of the last swing cannot hide the next one and
        // each turning frame must add exactly one.
        a.grunt.stats->attackReady = true;
        a.RunFrames(1);
        float expected = yaw;
        // The difference is not wrapped. With yaw 350 and goal 10 it counts as 340, and the unit
        // steps down from 350, although going up by 20 would be shorter.
        if (std::abs(yaw - goal) > a.ai->turnSpeed) {
            expected = yaw < goal ? yaw + step : yaw - step;
            ++turned;
            EXPECT_EQ(a.Swings(), swings + 1) << "the manoeuvre swings at a target, willAttack or not";
        } else {
            EXPECT_EQ(a.Swings(), swings) << "no turn, no swing";
        }
        // Folds the error into -180 to 180: an expected yaw of -0.1 and a reading of 359.9 are the
        // same heading and give 0.
        const float off = std::remainder(t.eulerAngles().y - expected, 360.0f);
        ASSERT_NEAR(off, 0, 1e-3) << "frame " << frame << ", yaw " << yaw << ", goal " << goal;
        EXPECT_TRUE(a.Moving());
    }
    // Without at least one turn the loop would have checked only the frames that stand still.
    EXPECT_GT(turned, 0);

    a.grunt.stats->isDead = true;
    const Quat before = t.rotation();
    a.RunFrames(60);
    EXPECT_TRUE(a.ai->Obstacled());
    EXPECT_LT(AngleBetween(t.rotation(), before), 1e-3f) << "a dead unit is not turned";
}

TEST_F(HeroAIDecisionTest, WhilePausedItDoesNothingThenCarriesOn) {
    Arena a;
    UnitRig hero = a.Hero(Vec3(0, 0, 2));
    UniversalFunction::isPaused = true;
    a.RunFor(1);
    EXPECT_FALSE(a.ai->target);
    EXPECT_FALSE(a.Moving());
    EXPECT_FALSE(a.Swung());
    EXPECT_FALSE(a.UsedSkill());
    UniversalFunction::isPaused = false;
    // One frame finds the hero and the next acts. That this is enough shows that start-up was
    // completed during the pause.
    a.RunFrames(2);
    EXPECT_EQ(a.ai->target.get(), hero.root);
    EXPECT_TRUE(a.Moving());
    EXPECT_TRUE(a.UsedSkill());
}

TEST_F(HeroAIDecisionTest, DormantUntilDelayedActiveTimeYetAHitStillSetsItsTarget) {
    Arena a;
    a.ai->delayedActiveTime = 5;
    UnitRig hero = a.Hero(Vec3(0, 0, 5));
    a.RunFor(1);
    EXPECT_FALSE(a.ai->target);
    // The target is checked with no frame in between, so the search must run inside the damage
    // call itself.
    a.grunt.receptor->TakeDamage(1, 42);
    EXPECT_EQ(a.ai->target.get(), hero.root);
    // 1 + 3.9 makes 4.9 s, still short of the delay of 5; the 0.2 s below takes it to 5.1.
    a.RunFor(3.9);
    EXPECT_FALSE(a.ai->IsActive());
    EXPECT_FALSE(a.Moving());
    EXPECT_FALSE(a.UsedSkill());
    a.RunFor(0.2);
    EXPECT_TRUE(a.ai->IsActive());
    EXPECT_TRUE(a.Moving());
    EXPECT_TRUE(a.UsedSkill());
}

TEST_F(HeroAIDecisionTest, AHitSearchesAgainAndKeepsTheTargetWhenNothingQualifies) {
    enum Sphere { Empty, LiveHero, DeadHero };
    struct Case {
        std::string name;
        bool engaged;
        Sphere sphere;
        bool switches;
    };
    for (const Case& c : std::vector<Case>{{"engaged, a live unit in the sphere", true, LiveHero, true},
                                           {"engaged, only a dead unit in the sphere", true, DeadHero, false},
                                           {"no target, nothing in the sphere", false, Empty, false}}) {
        SCOPED_TRACE(c.name);
        Arena a;
        a.ai->delayedActiveTime = 100;  // only the damage listener acts
        // The marker has no collider, so the search cannot return it. If it is still the target
        // after the hit, it was kept and not found anew.
        SceneObject* before = c.engaged ? &a.Marker(Vec3(0, 0, 9), "Attacker") : nullptr;
        a.ai->target = before;
        SceneObject* hero = nullptr;
        if (c.sphere != Empty) {
            UnitRig h = a.Hero(Vec3(0, 0, 4));
            h.stats->isDead = c.sphere == DeadHero;
            hero = h.root;
        }
        a.RunFor(0.5);
        a.grunt.receptor->TakeDamage(5, 1);
        // With no target at the start, before is null, so this also checks that a fruitless search
        // leaves the target empty.
        EXPECT_EQ(a.ai->target.get(), c.switches ? hero : before);
    }
}

TEST_F(HeroAIDecisionTest, ATargetDestroyedMidFrameReadsAsNoneAndTheSearchGoesOn) {
    Arena a;
    a.skill->isReady = false;
    UnitRig first = a.Hero(Vec3(0, 0, 8), "First");
    // Both units are within the sight of 10 and outside the attack range, on opposite sides. Which
    // one is found first is not assumed; the test reads it back and expects the other.
    UnitRig second = a.Hero(Vec3(0, 0, -9), "Second");
    a.StartAndDecideOnce();
    ASSERT_TRUE(a.ai->target);
    SceneObject* engaged = a.ai->target.get();
    SceneObject* other = engaged == first.root ? second.root : first.root;

    a.remover->victim = engaged;
    a.remover->armed = true;
    a.RunFrames(1);
    EXPECT_EQ(a.ai->target.get(), other) << "found again in the very frame its target went";
}

}  // namespace
}  // namespace pa::test
