/*
 * Checks which object leaves the world when something reaches the boundary, and that such a
 * removal is no death. The fixture lays a trigger slab far below the level; the first test lets
 * physics carry a unit into it, while the second hands colliders straight to OnTriggerEntry. Both
 * watch through Ref handles taken beforehand, because a Ref turns false once its object is
 * destroyed, while a plain reference can no longer be used.
 */
#include <memory>

#include <gtest/gtest.h>

#include "game/units/CombatArena.h"
#include "game/props/Boundary.h"

namespace pa::test {
namespace {

using game::Boundary;

// The edge of the world: a trigger slab below the level.
class BoundaryTest : public ::testing::Test {
protected:
    CombatArena scene;
    SceneObject& edge = scene.world.CreateObject("Edge");
    Boundary& boundary = *edge.AddComponent<Boundary>();

    void SetUp() override {
        edge.transform().SetPosition(Vec3(0, -10, 0));
        auto* slab = edge.AddComponent<BoxCollider>();
        // Centred on y = -10 with a height of 2, the slab spans y = -11 to -9, well under a unit
        // that starts at 0.
        slab->size = Vec3(50, 2, 50);
        slab->isTrigger = true;
    }
};

TEST_F(BoundaryTest, AUnitFallingOutIsRemovedWithoutDyingOrBeingDamaged) {
    UnitRig unit = scene.MakeUnit("Faller", Vec3(0), 0, {.gravity = true});
    scene.RunFrames(1);
    int told = 0;
    unit.receptor->deadEvent.AddListener([&told] { ++told; });
    unit.receptor->damagedEvent.AddListener([&told] { ++told; });
    Ref<SceneObject> faller(unit.root), held(unit.hitter->object());
    // The frame limit makes a unit that is not removed fail the expectations below instead of
    // hanging the test.
    for (int guard = 0; faller && guard < 300; ++guard) scene.RunFrames(1);
    EXPECT_FALSE(faller);
    EXPECT_FALSE(held) << "with everything under it";
    EXPECT_EQ(told, 0);
}

TEST_F(BoundaryTest, RemovesTheNearestObjectWithABodyAndLeavesStaticSceneryAlone) {
    // A cart (with a body) carrying a crate (without): the crate's collider takes the cart.
    SceneObject& cart = scene.world.CreateObject("Cart");
    cart.AddComponent<RigidBody>()->isKinematic = true;
    SceneObject& crate = scene.world.CreateObject("Crate", &cart);
    Collider& crateBox = *crate.AddComponent<BoxCollider>();
    // A rock with a body of its own under a static ledge.
    SceneObject& ledge = scene.world.CreateObject("Ledge");
    Collider& ledgeBox = *ledge.AddComponent<BoxCollider>();
    SceneObject& rock = scene.world.CreateObject("Rock", &ledge);
    rock.AddComponent<RigidBody>()->isKinematic = true;
    Collider& rockBox = *rock.AddComponent<SphereCollider>();
    scene.RunFrames(1);
    Ref<SceneObject> cartRef(cart), crateRef(crate), ledgeRef(ledge), rockRef(rock);

    boundary.OnTriggerEntry(ledgeBox);
    EXPECT_TRUE(ledgeRef) << "no body at or above it: left alone";
    // The rock carries the nearest body itself, so the search ends there and its parent, the
    // ledge, survives.
    boundary.OnTriggerEntry(rockBox);
    EXPECT_FALSE(rockRef);
    EXPECT_TRUE(ledgeRef);
    boundary.OnTriggerEntry(crateBox);
    EXPECT_FALSE(cartRef);
    EXPECT_FALSE(crateRef);
}

}  // namespace
}  // namespace pa::test
