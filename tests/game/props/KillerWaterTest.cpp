/*
 * Checks what the water does to things that enter it, in two ways. Two tests let units fall into
 * the fixture's pool under real physics, so the trigger itself has to report them. The table test
 * builds a fresh arena for each case, prepares a victim and calls the trigger handler directly, so
 * that no physics step blurs the resulting velocity.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/units/CombatArena.h"
#include "game/props/KillerWater.h"

namespace pa::test {
namespace {

using game::KillerWater;

// A pool of deadly water: a trigger volume whose top is at y = 0.
class KillerWaterTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so the scene must stay first: the two references
    // below point into its world.
    CombatArena scene;
    SceneObject& pool = scene.world.CreateObject("Water");
    KillerWater& water = *pool.AddComponent<KillerWater>();

    void SetUp() override {
        // Two metres high and centred on y = -1, the volume spans y from -2 to 0.
        pool.transform().SetPosition(Vec3(0, -1, 0));
        auto* volume = pool.AddComponent<BoxCollider>();
        volume->size = Vec3(20, 2, 20);
        volume->isTrigger = true;
    }
    bool HoldsWaterID(const UnitRig& u) const {
        const auto& ids = u.receptor->AttackIDs();
        return std::find(ids.begin(), ids.end(), KillerWater::WaterAttackID) != ids.end();
    }
};

TEST_F(KillerWaterTest, AUnitFallingInDiesAndIsThrownUpWhateverItsMass) {
    for (float mass : {1.0f, 4.0f}) {
        SCOPED_TRACE(testing::Message() << "mass " << mass);
        UnitRig unit = scene.MakeUnit("Diver", Vec3(0, 3, 0), 0,
                                      {.mass = mass, .gravity = true, .maxDurability = 37});
        int deaths = 0;
        // Start-up replaces the receptor's events, so a listener added before this first frame
        // would be lost.
        scene.RunFrames(1);
        unit.receptor->deadEvent.AddListener([&deaths] { ++deaths; });
        // Starts at a value no real blow gives, so an event that never fires fails the comparison
        // with 37.
        float damage = -1;
        unit.receptor->damagedEvent.AddListener([&] { damage = unit.receptor->maxDurability - unit.receptor->durability; });
        // Stops in the very frame of death, before gravity can change the throw's speed; 300
        // frames are 5 s.
        for (int guard = 0; !unit.receptor->isDead && guard < 300; ++guard) scene.RunFrames(1);
        ASSERT_TRUE(unit.receptor->isDead);
        EXPECT_FLOAT_EQ(damage, 37) << "the whole durability at once";
        EXPECT_EQ(deaths, 1);
        EXPECT_TRUE(HoldsWaterID(unit));
        // Thrown at the end of the step that saw it enter; no step has run since in this frame.
        EXPECT_NEAR(unit.body->velocity().y, 25, 0.05f);
        EXPECT_NEAR(unit.body->velocity().x, 0, 1e-4f);
        // Both masses share one scene, so the first unit must be gone before the next is made at
        // the same spot.
        scene.world.Destroy(*unit.root);
    }
}

TEST_F(KillerWaterTest, WhatEntersIsKilledThrownOrLeftAloneByWhatItCarries) {
    enum Setup { LiveUnit, DeadUnit, StillHoldsTheWaterID, BodyWithoutReceptor, ReceptorWithoutBody, ChildCollider };
    struct Case {
        std::string name;
        Setup setup;
        bool damaged, thrown;
    };
    const std::vector<Case> cases = {
        {"a live unit", LiveUnit, true, true},
        {"a dead unit's body", DeadUnit, false, false},
        {"a unit still holding the water's ID: refused but thrown", StillHoldsTheWaterID, false, true},
        {"a body with no receptor", BodyWithoutReceptor, false, false},
        {"a receptor with no body: killed, not thrown", ReceptorWithoutBody, true, false},
        {"a unit's child collider", ChildCollider, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatArena s;
        KillerWater& w = *s.world.CreateObject("Water").AddComponent<KillerWater>();
        UnitRig u = s.MakeUnit("Victim", Vec3(0, 5, 0), 0, {.maxDurability = 50});
        Collider* entering = u.capsule;
        if (c.setup == ChildCollider) {
            // The foot is given no receptor or body of its own, so the expected death and throw
            // must reach the unit above it.
            SceneObject& foot = s.world.CreateObject("Foot", u.root);
            entering = foot.AddComponent<SphereCollider>();
        }
        RigidBody* body = u.body;
        if (c.setup == ReceptorWithoutBody) {
            s.world.Destroy(*u.body);
            body = nullptr;
        }
        s.RunFrames(1);
        if (c.setup == DeadUnit) u.receptor->isDead = true;
        // Leaves 49 of 50 durability and the ID held; `before` is read afterwards, so this point
        // does not count as the water's damage.
        if (c.setup == StillHoldsTheWaterID) u.receptor->TakeDamage(1, KillerWater::WaterAttackID);
        if (c.setup == BodyWithoutReceptor) s.world.Destroy(*u.receptor);
        // The receptor has been destroyed in that case and must not be read.
        const float before = c.setup == BodyWithoutReceptor ? 0 : u.receptor->durability;
        // Nonzero on every axis, so a throw that added to the speed would show: -8 + 25 gives 17,
        // not 25.
        if (body) body->SetVelocity(Vec3(3, -8, 1));

        w.OnTriggerEntry(*entering);

        if (c.setup != BodyWithoutReceptor) {
            EXPECT_EQ(u.receptor->durability < before, c.damaged);
            EXPECT_EQ(u.receptor->isDead, c.damaged || c.setup == DeadUnit);
        }
        if (body) {
            const Vec3 v = body->velocity();
            if (c.thrown) {
                EXPECT_NEAR(v.x, 0, 1e-5f);
                EXPECT_NEAR(v.y, 25, 1e-4f);
                EXPECT_NEAR(v.z, 0, 1e-5f);
            } else {
                EXPECT_NEAR(v.y, -8, 1e-4f);
            }
        }
    }
}

}  // namespace
}  // namespace pa::test

namespace pa::test {
namespace {

// A fall into the water takes all the health left in one go; the splash shows that it was the
// water, once for each living thing that goes in, and not for a body already dead.
TEST_F(KillerWaterTest, ASplashShowsWhereALivingThingWentIn) {
    water.splash = CombatArena::MakeTemplate("Splash", [](ObjectTree&, SceneObject&) {});
    auto splashes = [&] {
        int n = 0;
        for (const SceneObject* o : scene.world.RootObjects())
            if (o->IsAlive() && o->name == "Splash") ++n;
        return n;
    };
    UnitRig diver = scene.MakeUnit("Diver", Vec3(2, 3, 0), 0, {.gravity = true});
    UnitRig corpse = scene.MakeUnit("Corpse", Vec3(-2, 3, 0), 0, {.gravity = true});
    corpse.receptor->isDead = true;
    scene.RunUntil([&] { return diver.receptor->isDead; });
    // The corpse falls from the same height; half a second more lets it go in too, so a splash of
    // its own would be counted.
    scene.RunFrames(30);
    EXPECT_EQ(splashes(), 1);
}

}  // namespace
}  // namespace pa::test
