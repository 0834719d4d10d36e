/*
 * Stages launches in a small physics arena and checks where projectiles start, how fast they
 * leave, what they do to a target and when they disappear. Each test builds a unit, attaches a
 * skill through a rig helper, adjusts the skill's public fields, runs one frame and then triggers
 * it through the unit's controller. From there the tests only advance frames and read the live
 * Ballistic components, the target's durability or the object count. The launch checks depend on
 * reading the projectiles in the very frame they appear.
 */
#include <vector>

#include <gtest/gtest.h>

#include "SkillRigs.h"

namespace pa::test {
namespace {

using namespace pa::game;

// Runs until the volley or throw has left, so that positions and velocities are those the
// launch gave (no physics step has moved them yet).
std::vector<Ballistic*> RunUntilLaunched(CombatArena& a) {
    // A helper that returns a value cannot use ASSERT, so a timeout is only recorded here and the
    // vector comes back empty. The callers' size assertions then stop the test before anything is
    // read from it.
    EXPECT_TRUE(a.RunUntil([&] { return !AllOf<Ballistic>(a).empty(); }, 3));
    return AllOf<Ballistic>(a);
}

TEST(RocketSkill, AVolleyFansOutAcrossTheFrontAndCarriesItsOffsetInTheImpulse) {
    struct Case {
        float spread;
        int rockets;
    };
    // With spread 1.5 the bounds below allow 3 to either side and 0 to 0.375 upwards. With spread
    // 0 they shrink to the tolerance, so all four rockets must start at the spawn itself.
    for (const Case c : {Case{1.5f, 10}, Case{0, 4}}) {
        SCOPED_TRACE(testing::Message() << "spread " << c.spread);
        CombatArena a;
        // At yaw 30 the unit's right and forward differ from the world axes, so offsets laid out
        // along world X would fail the projections below.
        UnitRig u = a.MakeUnit("U", Vec3(2, 0, -1), 30);
        RocketSkill& skill = AddRocketSkill(a, u);
        skill.spread = c.spread;
        skill.rocketNumber = c.rockets;
        skill.coreSkillStartTime = 0.2f;
        a.RunFrames(1);
        ASSERT_TRUE(u.controller->Skill());
        std::vector<Ballistic*> rockets = RunUntilLaunched(a);
        ASSERT_EQ(rockets.size(), static_cast<size_t>(c.rockets)) << "all in one frame";

        const Transform& t = u.root->transform();
        const Vec3 spawn = skill.rocketSpawn->position();
        float widest = 0;
        for (Ballistic* r : rockets) {
            const Vec3 o = r->transform().position() - spawn;
            EXPECT_LE(std::abs(glm::dot(o, t.right())), 2 * c.spread + 1e-4f);
            EXPECT_GE(glm::dot(o, t.up()), -1e-4f);
            EXPECT_LE(glm::dot(o, t.up()), 0.25f * c.spread + 1e-4f);
            EXPECT_NEAR(glm::dot(o, t.forward()), 0, 1e-4);
            widest = std::max(widest, glm::length(o));
            // Mass 1: the velocity is the impulse, offset included.
            const Vec3 expected = o + axis::Up + t.forward() * skill.throwForce;
            EXPECT_NEAR(glm::length(r->GetComponent<RigidBody>()->velocity() - expected), 0, 1e-3);
            EXPECT_LT(AngleBetween(r->transform().rotation(), t.rotation()), 1e-3f);
            EXPECT_EQ(r->transform().parent(), &t) << "under the root of the skill's hierarchy";
        }
        // The bounds above would also pass if every rocket sat exactly on the spawn; this check
        // requires that at least one was really moved aside.
        if (c.spread > 0)
            EXPECT_GT(widest, 0.1f);
        else
            EXPECT_NEAR(widest, 0, 1e-5);
    }
}

TEST(RocketSkill, AnEmptyVolleyStillCoolsDown) {
    CombatArena a;
    UnitRig u = a.MakeUnit("U", Vec3(0));
    RocketSkill& skill = AddRocketSkill(a, u);
    skill.rocketNumber = 0;
    a.RunFrames(1);
    ASSERT_TRUE(u.controller->Skill());
    // The two waits bracket the end of the cool-down: still running after 1.5 s, over after about
    // 2.1 s.
    a.RunFor(1.5f);
    EXPECT_TRUE(AllOf<Ballistic>(a).empty());
    EXPECT_FALSE(skill.isReady);
    a.RunFor(0.6f);
    EXPECT_TRUE(skill.isReady);
}

TEST(RocketSkill, EachRocketOfAVolleyHurtsTheTargetWithItsOwnId) {
    CombatArena a;
    UnitRig u = a.MakeUnit("U", Vec3(0));
    RocketSkill& skill = AddRocketSkill(a, u);
    // All three rockets start at the same point and fly the same line. They stay together because
    // the projectile layer does not collide with itself.
    skill.spread = 0;
    skill.rocketNumber = 3;
    skill.throwForce = 10;
    skill.coreSkillStartTime = 0.1f;
    UnitOptions heavy;
    heavy.mass = 50;
    heavy.maxDurability = 1000;
    UnitRig target = a.MakeUnit("T", Vec3(0, 0, 4), 180, heavy);
    a.RunFrames(1);
    ASSERT_TRUE(u.controller->Skill());
    std::vector<Ballistic*> rockets = RunUntilLaunched(a);
    ASSERT_EQ(rockets.size(), 3u);
    // The references turn false once their objects are destroyed, which the last loop relies on;
    // the raw pointers in the vector would dangle by then.
    std::vector<Ref<SceneObject>> alive;
    for (Ballistic* r : rockets) alive.emplace_back(r->object());

    // Each hit costs 100, so 1000 falls to 700 only when all three have landed. Waiting for "at
    // most 700" lets a surplus hit end the wait too, and the exact comparison then reports it.
    ASSERT_TRUE(a.RunUntil([&] { return target.receptor->durability <= 700; }, 1));
    EXPECT_FLOAT_EQ(target.receptor->durability, 700) << "three rockets, three IDs";
    const double hitAt = a.now();
    for (const Ref<SceneObject>& r : alive) {
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->GetComponent<Ballistic>()->col->enabled()) << "passes through after a hit";
    }
    // Pushed away from the thrower (+Z), not just along the flight.
    EXPECT_GT(target.body->velocity().z, 0);
    // The extra frame leaves room for a removal that falls due at the 0.5 s mark itself.
    a.RunFor(static_cast<float>(hitAt + 0.5 - a.now()) + CombatArena::FrameDt);
    for (const Ref<SceneObject>& r : alive) EXPECT_FALSE(r) << "gone 0.5 s after its hit";
}

TEST(ThrowSkill, AProjectileFliesAlongTheThrowersFacingAndLivesItsLifetime) {
    CombatArena a;
    // Yaw -90 turns the facing from +Z to -X, hence the expected velocity of -80 along X.
    UnitRig u = a.MakeUnit("U", Vec3(0), -90);
    ThrowSkill& skill = AddThrowSkill(a, u);
    skill.coreSkillStartTime = 0.25f;
    a.RunFrames(1);
    ASSERT_TRUE(u.controller->Skill());
    std::vector<Ballistic*> thrown = RunUntilLaunched(a);
    ASSERT_EQ(thrown.size(), 1u);
    const Ballistic& b = *thrown.front();
    EXPECT_NEAR(glm::length(b.transform().position() - skill.ballisticSpawn->position()), 0, 1e-4);
    EXPECT_NEAR(glm::length(b.GetComponent<RigidBody>()->velocity() - Vec3(-80, 1, 0)), 0, 1e-3)
        << "a fixed 1 upwards plus throwForce along the facing";
    Ref<SceneObject> projectile(b.object());
    // Checks from both sides of the lifetime: two frames short of 3 s the projectile must exist,
    // and two frames past it must be gone. The one-frame delay of its start-up fits in between.
    a.RunFor(3 - 2 * CombatArena::FrameDt);
    EXPECT_TRUE(projectile);
    a.RunFor(4 * CombatArena::FrameDt);
    EXPECT_FALSE(projectile) << "destroyed 3 s after its start-up, the frame after the launch";
}

TEST(ThrowSkill, ATemplateWithoutABallisticLaunchesNothing) {
    CombatArena a;
    UnitRig u = a.MakeUnit("U", Vec3(0));
    ThrowSkill& skill = AddThrowSkill(a, u);
    skill.ballisticModel = CombatArena::MakeTemplate("Rock", [](ObjectTree&, SceneObject& root) {
        root.AddComponent<RigidBody>()->useGravity = false;
    });
    a.RunFrames(1);
    // Counts all objects, because a clone without a Ballistic would not show up in
    // AllOf<Ballistic>. The count is taken once the rig is complete, so only the use of the skill
    // can change it.
    const size_t before = a.world.ObjectCount();
    ASSERT_TRUE(u.controller->Skill());
    a.RunFor(1.5f);
    EXPECT_EQ(a.world.ObjectCount(), before);
}

}  // namespace
}  // namespace pa::test
