/*
 * Throws hooks in a small arena and follows them from launch to removal: contact, damage, pull,
 * fastening, and the eat that reels a killed target in. HookScene builds the thrower and its
 * skill, Target adds a unit to hit, and Throw starts the skill and waits for the first hook. Each
 * hook comes with a visual that rides on it and then holds on to what was touched. The tests keep
 * Ref handles to objects that may be destroyed on the way, so that their removal can be seen.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SkillRigs.h"
#include "engine/render/LineRenderer.h"

namespace pa::test {
namespace {

using namespace pa::game;

// A thrower at the origin facing +Z whose hook leaves slowly from (0, 1, 1), so that its
// window is open by the time it reaches something standing a few units ahead.
struct HookScene {
    CombatArena arena;
    UnitRig thrower;
    HookSkill* skill = nullptr;

    explicit HookScene(bool canEat, float throwerMass = 1) {
        UnitOptions o;
        o.mass = throwerMass;
        thrower = arena.MakeUnit("Thrower", Vec3(0), 0, o);
        skill = &AddHookSkill(arena, thrower, canEat);
        skill->throwForce = 10;
        skill->skillPower = 30;
        skill->skillForce = 10;
    }
    // Turned by 180 degrees, the target faces the thrower. Call it before Throw, which already
    // starts the flight.
    UnitRig Target(const std::string& name, float z, float mass, float durability) {
        UnitOptions o;
        o.mass = mass;
        o.maxDurability = durability;
        UnitRig t = arena.MakeUnit(name, Vec3(0, 0, z), 180, o);
        t.receptor->isShaking = false;
        return t;
    }
    // Runs one frame, starts the skill and waits up to 1 s, since the hook may appear some frames
    // later. It uses EXPECT because GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value; callers must therefore check for null themselves.
    Hook* Throw() {
        arena.RunFrames(1);
        EXPECT_TRUE(thrower.controller->Skill());
        EXPECT_TRUE(arena.RunUntil([&] { return !AllOf<Hook>(arena).empty(); }, 1));
        std::vector<Hook*> hooks = AllOf<Hook>(arena);
        return hooks.empty() ? nullptr : hooks.front();
    }
};

struct PullCase {
    const char* name;
    bool kinematicTarget, pullSelf, pullTarget;
    bool throwerMoves, targetMoves;
};

TEST(Hook, PullsTheTargetOrTheThrowerAndAlwaysDamagesAndFastens) {
    const std::vector<PullCase> cases = {
        {"a free target is yanked towards the thrower", false, true, true, false, true},
        {"an immovable target yanks the thrower", true, true, true, true, false},
        {"an immovable target without pullSelf moves nobody", true, false, true, false, false},
        {"neither pull only damages and fastens", false, false, false, false, false},
    };
    for (const PullCase& c : cases) {
        SCOPED_TRACE(c.name);
        HookScene s(false, 2);
        s.skill->pullSelf = c.pullSelf;
        s.skill->pullTarget = c.pullTarget;
        SceneObject& target = s.arena.MakeProp("Post", Vec3(0, 1, 3), PropLayer, 2, true, c.kinematicTarget);
        target.GetComponent<DamageReceptor>()->isShaking = false;
        auto* body = target.GetComponent<RigidBody>();
        Hook* hook = s.Throw();
        ASSERT_NE(hook, nullptr);
        Ref<SceneObject> hookObject(hook->object());
        HookVisual* visual = hook->Visual();
        ASSERT_NE(visual, nullptr);
        EXPECT_EQ(visual->hookTarget, Ref<SceneObject>(hook->object())) << "rides on the hook";

        auto* receptor = target.GetComponent<DamageReceptor>();
        // The hook's 30 takes the post from 100 to 70; stopping at the first loss gives the
        // contact time to within a frame.
        ASSERT_TRUE(s.arena.RunUntil([&] { return receptor->durability < 100; }, 1));
        const double contact = s.arena.now();
        EXPECT_FLOAT_EQ(receptor->durability, 70);
        // n is the horizontal part of the unit vector from the thrower to the target.
        const Vec3 n(0, 0, glm::normalize(Vec3(0, 1, 3)).z);
        // With n.z = 3 / sqrt(10), about 0.949, the yank is about (0, 1.25, 4.74) and the pull (0,
        // 1.25, -4.74): the force along n plus a quarter of it upwards, divided by the mass of 2.
        // n is flattened after normalising, so it is shorter than 1.
        const Vec3 yank = (axis::Up * 10.0f * 0.25f + n * 10.0f) / 2.0f;
        const Vec3 pull = (axis::Up * 10.0f * 0.25f - n * 10.0f) / 2.0f;
        const Vec3 tv = body->velocity(), uv = s.thrower.body->velocity();
        if (c.throwerMoves)
            EXPECT_NEAR(glm::length(uv - yank), 0, 1e-3);
        else
            EXPECT_NEAR(glm::length(uv), 0, 1e-3);
        if (c.targetMoves)
            EXPECT_NEAR(glm::length(tv - pull), 0, 1e-3);
        else
            EXPECT_NEAR(glm::length(tv), 0, 1e-3);

        // Fastened: solid collider off, the visual holds where the hook touched and follows the
        // touched object from then on, and the rope runs from it to the launch point.
        ASSERT_TRUE(hookObject);
        EXPECT_FALSE(hook->col->enabled());
        EXPECT_EQ(visual->hookTarget, Ref<SceneObject>(target));
        s.arena.RunFrames(1);
        const Vec3 offset = target.transform().position() - visual->transform().position();
        // Moving the post by hand shows that the visual keeps its offset to the touched object;
        // the frame after it lets the visual catch up.
        target.transform().Translate(Vec3(2, 0, 0));
        s.arena.RunFrames(1);
        EXPECT_NEAR(glm::length(target.transform().position() - visual->transform().position() - offset), 0, 1e-4);
        EXPECT_NEAR(glm::length(visual->rope->GetPosition(0) - visual->transform().position()), 0, 1e-5);
        EXPECT_NEAR(glm::length(visual->rope->GetPosition(1) - s.skill->hookSpawn->position()), 0, 1e-5);
        // Ends two frames short of 0.5 s after the contact; the three frames that follow end one
        // frame past it.
        s.arena.RunFor(static_cast<float>(contact + 0.5 - s.arena.now()) - 2 * CombatArena::FrameDt);
        EXPECT_TRUE(hookObject);
        s.arena.RunFor(3 * CombatArena::FrameDt);
        EXPECT_FALSE(hookObject) << "gone 0.5 s after fastening";
    }
}

TEST(Hook, AWholeEatReelsTheDeadTargetInAndHealsTheThrower) {
    struct Case {
        float throwerDurability, healed;
    };
    // The heal is 5: 90 becomes 95, while 98 stops at 100 instead of reaching 103.
    for (const Case c : {Case{90, 95}, Case{98, 100}}) {
        SCOPED_TRACE(c.throwerDurability);
        HookScene s(true);
        UnitRig prey = s.Target("Prey", 3, 1, 20);  // the hook's 30 kills it
        s.arena.RunFrames(1);
        s.thrower.receptor->durability = c.throwerDurability;
        Hook* hook = s.Throw();
        ASSERT_NE(hook, nullptr);
        Ref<SceneObject> visualObject = hook->HookVisualObject();
        HookVisual* visual = hook->Visual();
        ASSERT_NE(visual, nullptr);
        ASSERT_TRUE(s.arena.RunUntil([&] { return prey.receptor->isDead; }, 1));

        // Eaten in the same contact that killed it.
        EXPECT_TRUE(visual->IsPullEating());
        EXPECT_EQ(prey.root->parent(), s.thrower.root) << "moved out from under the hook";
        EXPECT_TRUE(prey.body->kinematic());
        // The timer scales both the prey's size and its distance from the launch point. Dividing
        // the present offset by the timer gives the offset at a timer of 1, from which the place
        // at any later k follows.
        const float k0 = visual->PullEatTimer();
        const Vec3 along0 = (prey.root->transform().position() - s.skill->hookSpawn->position()) / k0;

        Ref<SceneObject> preyObject(*prey.root);
        bool checkedHalfWay = false;
        // Also ends if the visual or the prey vanishes early; checkedHalfWay then stays false and
        // the expectation after the loop fails.
        while (visualObject && preyObject && !checkedHalfWay) {
            s.arena.RunFrames(1);
            const float k = visual->PullEatTimer();
            // The animation must wait until the timer reaches 0.5; the first frame at or under it
            // is the one examined.
            if (k > 0.5f) {
                EXPECT_EQ(s.thrower.anim->TriggerCount("eat"), 0);
                continue;
            }
            // Half-way: half the size, half the way in along a straight line.
            EXPECT_EQ(s.thrower.anim->TriggerCount("eat"), 1);
            EXPECT_NEAR(prey.root->transform().localScale().x, k, 1e-4);
            const Vec3 zero = s.skill->hookSpawn->position();
            EXPECT_NEAR(glm::length(prey.root->transform().position() - (zero + along0 * k)), 0, 1e-3);
            checkedHalfWay = true;
        }
        EXPECT_TRUE(checkedHalfWay);
        ASSERT_TRUE(s.arena.RunUntil([&] { return !preyObject; }, 1));
        EXPECT_FALSE(visualObject);
        EXPECT_FLOAT_EQ(s.thrower.receptor->durability, c.healed);
        EXPECT_EQ(s.thrower.anim->TriggerCount("eat"), 1);
    }
}

TEST(Hook, ARunningEatKeepsItsFirstObject) {
    HookScene s(true);
    UnitRig prey = s.Target("Prey", 3, 1, 20);
    // Stands behind the prey, so the same hook gets to it second, and 30 out of 1000 cannot kill
    // it.
    UnitRig brute = s.Target("Brute", 5, 2, 1000);
    int heals = 0;
    s.thrower.receptor->healEvent.AddListener([&] { ++heals; });
    Hook* hook = s.Throw();
    ASSERT_NE(hook, nullptr);
    HookVisual* visual = hook->Visual();
    ASSERT_NE(visual, nullptr);
    Ref<SceneObject> preyObject(*prey.root);
    ASSERT_TRUE(s.arena.RunUntil([&] { return brute.receptor->durability < 1000; }, 1.5f));
    // The later contact still pulls and damages, but the eat goes on with the prey.
    EXPECT_FLOAT_EQ(brute.receptor->durability, 970);
    EXPECT_LT(brute.body->velocity().z, 0) << "pulled towards the thrower";
    EXPECT_EQ(visual->hookTarget, preyObject);
    ASSERT_TRUE(s.arena.RunUntil([&] { return !preyObject; }, 1.5f));
    // Extra time for a wrongly started second eat to show itself in the brute's size, its body or
    // a second heal.
    s.arena.RunFor(0.5f);
    EXPECT_TRUE(brute.root->IsAlive());
    EXPECT_EQ(brute.root->transform().localScale(), Vec3(1));
    EXPECT_FALSE(brute.body->kinematic());
    EXPECT_EQ(heals, 1);
}

TEST(Hook, AHookThatMayNotEatLeavesTheDeadWhereTheyFall) {
    HookScene s(false);
    UnitRig prey = s.Target("Prey", 3, 1, 20);
    Hook* hook = s.Throw();
    ASSERT_NE(hook, nullptr);
    ASSERT_TRUE(s.arena.RunUntil([&] { return prey.receptor->isDead; }, 1));
    EXPECT_FALSE(hook->Visual()->IsPullEating());
    EXPECT_EQ(prey.root->parent(), nullptr);
    EXPECT_FALSE(prey.body->kinematic());
}

TEST(HookSkill, ExtraHooksLeaveTurnedAndShiftedEachWithItsOwnVisual) {
    HookScene s(false);
    s.skill->hookNumber = 3;
    s.skill->throwForce = 80;
    s.arena.RunFrames(1);
    ASSERT_TRUE(s.thrower.controller->Skill());
    ASSERT_TRUE(s.arena.RunUntil([&] { return !AllOf<Hook>(s.arena).empty(); }, 1));
    std::vector<Hook*> hooks = AllOf<Hook>(s.arena);
    ASSERT_EQ(hooks.size(), 3u);
    const Vec3 spawn = s.skill->hookSpawn->position();
    std::vector<SceneObject*> visuals;
    for (size_t i = 0; i < hooks.size(); ++i) {
        SCOPED_TRACE(i);
        const Transform& t = hooks[i]->transform();
        Vec3 v = t.localEulerAngles();  // relative to the thrower, its parent
        // Angles read back from 0 to 360, so a turn of -5 comes out as 355; folding it back lets
        // the 10 degree limit below work for both directions.
        for (int axisIndex = 0; axisIndex < 3; ++axisIndex)
            if (v[axisIndex] > 180) v[axisIndex] -= 360;
        if (i == 0) {
            EXPECT_NEAR(glm::length(v), 0, 1e-3) << "the first hook flies straight";
            EXPECT_NEAR(glm::length(t.position() - spawn), 0, 1e-4);
        } else {
            for (int axisIndex = 0; axisIndex < 3; ++axisIndex) EXPECT_LE(std::abs(v[axisIndex]), 10 + 1e-3f);
            EXPECT_GT(glm::length(v), 1e-2f);
            // The turn in degrees doubles as a shift along the hook's own axes, divided by 5: a
            // turn of (5, -10, 0) moves it by (1, -2, 0) in those axes, so at most 2 on each.
            EXPECT_NEAR(glm::length(t.position() - (spawn + t.rotation() * (v / 5.0f))), 0, 1e-3);
        }
        const Vec3 velocity = hooks[i]->GetComponent<RigidBody>()->velocity();
        // Forward speed equals the throw force of 80, with 1 upwards added in world axes.
        EXPECT_NEAR(glm::length(velocity - (axis::Up + t.forward() * 80.0f)), 0, 1e-2)
            << "along the hook's own forward";
        ASSERT_TRUE(hooks[i]->HookVisualObject());
        visuals.push_back(hooks[i]->HookVisualObject().get());
    }
    EXPECT_NE(visuals[0], visuals[1]);
    EXPECT_NE(visuals[1], visuals[2]);
}

TEST(HookSkill, NoHooksStillCoolDownAndAnUntouchedHookLivesItsLifetime) {
    {
        HookScene s(false);
        // Asking for no hooks is still a valid use: Skill() succeeds and the cooldown runs, not
        // over after 1 s but over after 2.1 s.
        s.skill->hookNumber = 0;
        s.arena.RunFrames(1);
        ASSERT_TRUE(s.thrower.controller->Skill());
        s.arena.RunFor(1);
        EXPECT_TRUE(AllOf<Hook>(s.arena).empty());
        EXPECT_FALSE(s.skill->isReady);
        s.arena.RunFor(1.1f);
        EXPECT_TRUE(s.skill->isReady);
    }
    HookScene s(false);
    // No target stands in the way, so nothing fastens the hook and its lifetime has to end it.
    Hook* hook = s.Throw();
    ASSERT_NE(hook, nullptr);
    Ref<SceneObject> hookObject(hook->object());
    Ref<SceneObject> visualObject = hook->HookVisualObject();
    HookVisual* visual = hook->Visual();
    s.arena.RunFor(1);
    EXPECT_NEAR(glm::length(visual->transform().position() - hookObject->transform().position()), 0, 1e-4)
        << "the visual rides on the hook";
    EXPECT_NEAR(glm::length(visual->rope->GetPosition(0) - hookObject->transform().position()), 0, 1e-4);
    // Both start up the frame after the launch: the visual goes at 3 s, the hook at its lifetime.
    s.arena.RunFor(2 - 3 * CombatArena::FrameDt);
    // 1 s plus 2 s less three frames is just short of 3 s after the hook was first seen; four more
    // frames go past it.
    EXPECT_TRUE(hookObject && visualObject);
    s.arena.RunFor(4 * CombatArena::FrameDt);
    // Fails if either one is left.
    EXPECT_FALSE(hookObject || visualObject);
}

}  // namespace
}  // namespace pa::test
