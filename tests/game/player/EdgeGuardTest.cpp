// The locked stick's edge guard: which wishes it lets through near an edge, and a hero pushed
// at the water for seconds that stays dry.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LayerTable.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/player/EdgeGuard.h"
#include "game/units/OnGroundChecker.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"

namespace pa::test {
namespace {

using game::EdgeGuard;

// A square of floor 10 m across (x and z from -5 to 5, its top at 0) with a strip of killer
// water across it at z 2 to 3 east of x = 2, and a hero built as the unit template builds one,
// facing +Z.
struct Ledge {
    // These values are the layer numbers the constructor names in the table, so objects are put on
    // layers by number and the names lead to the same layers.
    enum Layer { Ground = 1, Player = 2, Water = 7 };
    World world{1};
    // Borrowed pointers into `world`, set by the constructor and usable while this Ledge lives.
    SceneObject* hero = nullptr;
    RigidBody* body = nullptr;
    game::UnitStats* stats = nullptr;
    game::UnitController* unit = nullptr;

    Ledge() {
        LayerTable layers;
        layers.SetName(Ground, "Ground");
        layers.SetName(Player, "Player");
        layers.SetName(Water, "Water");
        world.AddService(std::make_unique<PhysicsWorld>(layers));
        SceneObject& floor = world.CreateObject("Floor");
        floor.SetLayer(Ground);
        floor.transform().SetPosition(Vec3(0, -1, 0));
        floor.AddComponent<BoxCollider>()->size = Vec3(10, 2, 10);
        SceneObject& pool = world.CreateObject("Pool");
        pool.SetLayer(Water);
        pool.transform().SetPosition(Vec3(3.5f, 0.3f, 2.5f));
        auto* volume = pool.AddComponent<BoxCollider>();
        // A trigger does not block a body, and the floor runs on beneath it, so the water stops
        // the hero only if the guard takes note of it. Centre and size give x 2 to 5, y 0 to 0.6
        // and z 2 to 3.
        volume->isTrigger = true;
        volume->size = Vec3(3, 0.6f, 1);

        hero = &world.CreateObject("Hero");
        hero->SetLayer(Player);
        body = hero->AddComponent<RigidBody>();
        body->SetMass(3);
        body->drag = 0.5f;
        // Keeps the physics from tipping the capsule over, which would turn the hero away from the
        // yaw given to Place.
        body->freezeRotation = true;
        auto* capsule = hero->AddComponent<CapsuleCollider>();
        // A height of 2 about a centre at y = 1 puts the capsule's lowest point at the object's
        // origin, so a hero placed at y = 0 stands on the floor.
        capsule->center = Vec3(0, 1, 0);
        capsule->radius = 0.45f;
        capsule->height = 2;
        stats = hero->AddComponent<game::UnitStats>();
        unit = hero->AddComponent<game::UnitController>();
        unit->body = Ref<RigidBody>(body);
        unit->stats = Ref<game::UnitStats>(stats);
        SceneObject& feet = world.CreateObject("Feet", hero);
        feet.transform().SetLocalPosition(Vec3(0, 0.05f, 0));
        auto* checker = feet.AddComponent<game::OnGroundChecker>();
        checker->unit = Ref<game::UnitController>(unit);
        // Only the floor's layer counts as ground; the hero's own capsule and the water are left
        // out.
        checker->hitLayers = LayerMask::Of(Ground);
        Place(Vec3(0), 0);
    }
    // Moves the hero and stops it, then runs one frame so that the ground check can report on the
    // new spot. Set a velocity or override `onGround` after this call, not before it.
    void Place(const Vec3& at, float yaw) {
        hero->transform().SetPositionAndRotation(at, EulerDegrees(0, yaw, 0));
        body->SetVelocity(Vec3(0));
        world.Frame(1.0f / 60);
    }
};

TEST(EdgeGuard, DropsThePartsOfAWishThatLeadOffAndPullsBackASlide) {
    using V = EdgeGuard::Verdict;
    struct Case {
        std::string name;
        Vec3 at;
        Vec3 velocity;
        float forward, side;  // the wish
        float wantForward, wantSide;
        V verdict;
    };
    // At yaw 0 forward is +Z and side is +X. From z = 4.7 a diagonal wish (1, 1) loses its forward
    // part and keeps its side part; at x = 4.7 too, both lead off and both go. In the sliding
    // cases 8 m/s would cover the 3 m from z = 2 to the edge in 0.375 s, so the answer is a full
    // pull back, even in place of a sideways wish.
    const std::vector<Case> cases = {
        {"in the middle", {0, 0, 0}, {0, 0, 0}, 1, 0, 1, 0, V::Passed},
        {"facing the edge, half a metre from it", {0, 0, 4.5f}, {0, 0, 0}, 1, 0, 0, 0, V::Trimmed},
        {"along the edge", {0, 0, 4.5f}, {0, 0, 0}, 0, 1, 0, 1, V::Passed},
        {"away from the edge", {0, 0, 4.5f}, {0, 0, 0}, -1, 0, -1, 0, V::Passed},
        {"at the edge on a diagonal: along it only", {0, 0, 4.7f}, {0, 0, 0}, 1, 1, 0, 1, V::Trimmed},
        {"in a corner on its diagonal", {4.7f, 0, 4.7f}, {0, 0, 0}, 1, 1, 0, 0, V::Trimmed},
        {"facing killer water on the floor", {3.5f, 0, 1.4f}, {0, 0, 0}, 1, 0, 0, 0, V::Trimmed},
        {"sliding at the edge with no wish", {0, 0, 2}, {0, 0, 8}, 0, 0, -1, 0, V::Braking},
        {"sliding at the edge while wishing sideways", {0, 0, 2}, {0, 0, 8}, 0, 1, -1, 0, V::Braking},
        {"walking slowly far from the edge", {0, 0, 0}, {0, 0, 2}, 1, 0, 1, 0, V::Passed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ledge l;
        l.Place(c.at, 0);
        ASSERT_TRUE(l.stats->onGround);
        // Set after Place, which zeroes the velocity, and with no frame run since, so the guard
        // sees exactly the speed in the table.
        l.body->SetVelocity(c.velocity);
        float forward = c.forward, side = c.side;
        EXPECT_EQ(EdgeGuard::Guard(*l.unit, forward, side), c.verdict);
        // Exact comparison holds because a part of the wish is either kept whole, set to 0 or
        // replaced by -1, not scaled.
        EXPECT_EQ(forward, c.wantForward);
        EXPECT_EQ(side, c.wantSide);
    }
}

TEST(EdgeGuard, LeavesAUnitInTheAirAlone) {
    Ledge l;
    l.Place(Vec3(0, 0, 4.5f), 0);
    // Overrides what the ground check found. No frame follows before Guard is called, so the check
    // cannot set it back.
    l.stats->onGround = false;
    float forward = 1, side = 0;
    EXPECT_EQ(EdgeGuard::Guard(*l.unit, forward, side), EdgeGuard::Verdict::Passed);
    EXPECT_EQ(forward, 1);
}

TEST(EdgeGuard, AHeroHeldForwardAtTheEdgeForSecondsStaysOnTheFloor) {
    // The unguarded run is the control: it shows that the same push does carry the hero over the
    // edge in this time, so the guarded result means something.
    for (const bool guarded : {true, false}) {
        SCOPED_TRACE(guarded ? "guarded" : "unguarded");
        Ledge l;
        l.stats->maxSpeed = 20;
        l.stats->acceleration = 20;
        // 180 frames of 1/60 s make 3 s, starting from the middle of the floor, 5 m from the edge.
        for (int frame = 0; frame < 180; ++frame) {
            // A full stick forward, as the locked controls give it.
            float forward = 1, side = 0;
            // Guard rewrites both values in place, so the move below uses the trimmed wish; the
            // verdict is not needed here.
            if (guarded) EdgeGuard::Guard(*l.unit, forward, side);
            l.unit->MoveTwoAxis(forward, side, 100);
            l.world.Frame(1.0f / 60);
        }
        const float z = l.hero->transform().position().z;
        const float y = l.hero->transform().position().y;
        if (guarded) {
            EXPECT_LT(z, 5.0f);
            // The margin of 0.2 allows for small settling into the floor, while a real fall takes
            // the hero past the -0.5 used below.
            EXPECT_GT(y, -0.2f);
        } else {
            EXPECT_LT(y, -0.5f) << "without the guard the hero walks off";
        }
    }
}

}  // namespace
}  // namespace pa::test
