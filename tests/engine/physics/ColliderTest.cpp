/*
 * Checks how colliders join bodies, collide, and answer queries while the game changes them. Each
 * test sets up boxes or other shapes, advances the simulation with Steps, and then looks at
 * positions and velocities or asks the physics world what overlaps a small region. A collider
 * belongs to the body found on its object or above it, and is static when there is none. Changes
 * to parents, fields, scale or components during play are followed by steps before the simulated
 * result is checked. A step lasts 0.02 seconds, as the distances show: 50 steps at speed 5 cover 5
 * units.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace pa::test {
namespace {

using ColliderTest = PhysicsFixture;

TEST_F(ColliderTest, ChildColliderMovesWithItsAncestorsBodyAndPushesIt) {
    SceneObject& unit = Box("Unit", Vec3(0, 5, 0));
    SceneObject& arm = StaticBox("Arm", Vec3(2, 5, 0), Vec3(1), &unit);
    RigidBody& body = Body(unit);
    body.useGravity = false;
    body.freezeRotation = true;
    EXPECT_EQ(Col(arm).attachedRigidBody(), &body);
    // The arm adds a shape to the unit's body and no body of its own.
    EXPECT_EQ(physics->BodyCount(), 1u);

    body.SetVelocity(Vec3(0, 0, 5));
    Steps(50);
    ExpectNear(Pos(unit), Vec3(0, 5, 5), 1e-3f);
    const auto atArm = physics->OverlapSphere(Vec3(2, 5, 5), 0.2f, LayerMask::Everything());
    EXPECT_EQ(Names(atArm), std::vector<std::string>{"Arm"}) << "the child shape went along";
    EXPECT_TRUE(physics->OverlapSphere(Vec3(2, 5, 0), 0.2f, LayerMask::Everything()).empty());

    // A wall in the arm's way, not the body's, stops the whole body.
    StaticBox("Wall", Vec3(2.5f, 5, 8), Vec3(2, 4, 1));
    // The wall spans x from 1.5 to 3.5, clear of the unit's own box, which ends at 0.5. Its near
    // face is at z = 7.5 and the arm reaches 0.5 ahead, so the unit stops near z = 7; unhindered
    // it would get to 10.
    Steps(50);
    EXPECT_LT(Pos(unit).z, 7.1f);
    EXPECT_GT(Pos(unit).z, 6.5f);
}

TEST_F(ColliderTest, ChildMovedByGameCodeMovesItsShapeInTheCompound) {
    SceneObject& unit = Box("Unit", Vec3(0, 5, 0));
    Body(unit).useGravity = false;
    SceneObject& arm = StaticBox("Arm", Vec3(2, 5, 0), Vec3(1), &unit);
    // Lets the compound be built with the arm in its first place, so that the move below has to
    // update an existing shape.
    Steps(2);
    arm.transform().SetLocalPosition(Vec3(-3, 0, 0));
    Steps(1);
    EXPECT_EQ(Names(physics->OverlapSphere(Vec3(-3, 5, 0), 0.2f, LayerMask::Everything())),
              std::vector<std::string>{"Arm"});
    EXPECT_TRUE(physics->OverlapSphere(Vec3(2, 5, 0), 0.2f, LayerMask::Everything()).empty());
}

TEST_F(ColliderTest, ColliderWithoutBodyAboveItIsStaticAndBecomesSoWhenTheBodyGoes) {
    SceneObject& unit = Box("Unit", Vec3(0, 5, 0));
    SceneObject& arm = StaticBox("Arm", Vec3(2, 5, 0), Vec3(1), &unit);
    Steps(1);
    world.Destroy(Body(unit));
    // The link is gone at once, without a step in between.
    EXPECT_EQ(Col(arm).attachedRigidBody(), nullptr);
    const Vec3 armAt = Pos(arm);
    Steps(20);
    // Exact equality is meant: a static collider isn't moved by the simulation, so not even
    // rounding may change it.
    EXPECT_EQ(Pos(arm), armAt);
    EXPECT_EQ(Names(physics->OverlapSphere(armAt, 0.2f, LayerMask::Everything())),
              std::vector<std::string>{"Arm"});
}

TEST_F(ColliderTest, ReparentingDuringPlayChangesWhichBodyAColliderBelongsTo) {
    SceneObject& cart = Box("Cart", Vec3(0, 5, 0));
    Body(cart).useGravity = false;
    SceneObject& crate = StaticBox("Crate", Vec3(3, 5, 0));
    Steps(1);
    // The crate keeps its world position when it joins the cart. Fifty steps at speed 2 then take
    // it from z = 0 to z = 2.
    crate.transform().SetParent(&cart.transform());
    Body(cart).SetVelocity(Vec3(0, 0, 2));
    Steps(50);
    EXPECT_EQ(Col(crate).attachedRigidBody(), &Body(cart));
    EXPECT_EQ(Names(physics->OverlapSphere(Vec3(3, 5, 2), 0.1f, LayerMask::Everything())),
              std::vector<std::string>{"Crate"});

    crate.transform().SetParent(nullptr);
    // The cart drives on for another 2 units while the crate has to stay at z = 2.
    Steps(50);
    EXPECT_EQ(Col(crate).attachedRigidBody(), nullptr);
    EXPECT_EQ(Names(physics->OverlapSphere(Vec3(3, 5, 2), 0.1f, LayerMask::Everything())),
              std::vector<std::string>{"Crate"}) << "left behind, static";
}

TEST_F(ColliderTest, TurningAColliderIntoATriggerDuringPlayStopsItsContacts) {
    SceneObject& ground = Ground();
    SceneObject& box = Box("Box", Vec3(0, 0.5f, 0));
    Steps(20);
    Col(ground).isTrigger = true;
    Steps(25);
    EXPECT_LT(Pos(box).y, 0.0f);
    // The probe is at x = 10, away from the falling box, so the ground is all it can meet.
    // Ignoring triggers finds nothing; by default the ground is still reported.
    EXPECT_EQ(physics->OverlapBox(Vec3(10, -0.5f, 0), Vec3(0.5f), LayerMask::Everything(),
                                  QueryTriggers::Ignore).size(), 0u);
    EXPECT_EQ(physics->OverlapBox(Vec3(10, -0.5f, 0), Vec3(0.5f), LayerMask::Everything()).size(), 1u);
}

TEST_F(ColliderTest, DestroyedOrDisabledColliderStopsCollidingWhileItsObjectStays) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "disabled");
        SceneObject& ground = Ground();
        SceneObject& box = Box("Box", Vec3(0, 0.5f, 0));
        Steps(150);  // long enough for the box to fall asleep on the ground
        EXPECT_NEAR(Pos(box).y, 0.5f, 0.02f);

        if (destroy) world.Destroy(Col(ground));
        else Col(ground).SetEnabled(false);
        // The sleeping box has to be woken by the loss of its support, or it would stay hanging at
        // 0.5.
        Steps(25);
        EXPECT_LT(Pos(box).y, 0.0f) << "the box falls through where the ground was";
        EXPECT_TRUE(ground.IsAlive());
        EXPECT_TRUE(physics->OverlapBox(Vec3(10, -0.5f, 0), Vec3(1, 0.4f, 1), LayerMask::Everything()).empty());
        // Both rounds share one world, so the ground and box must go before the next round builds
        // its own.
        world.Destroy(ground);
        world.Destroy(box);
        Steps(1);
    }
}

TEST_F(ColliderTest, CompoundChildDestroyedOnItsOwnLeavesTheRestOfTheBody) {
    Ground();
    SceneObject& unit = Box("Unit", Vec3(0, 3, 0));
    Body(unit).freezeRotation = true;
    SceneObject& foot = StaticBox("Foot", Vec3(0, 1, 0), Vec3(1), &unit);
    Steps(100);
    // The foot's centre is 2 below the unit's and its half height is 0.5, so the unit rests at
    // 2.5. Without the foot's collider it drops to its own half height, 0.5.
    EXPECT_NEAR(Pos(unit).y, 2.5f, 0.05f) << "standing on its foot";
    world.Destroy(Col(foot));
    Steps(50);
    EXPECT_NEAR(Pos(unit).y, 0.5f, 0.05f) << "standing on its own box";
}

TEST_F(ColliderTest, FrictionDecidesWhetherASlidingBoxStops) {
    for (float friction : {0.0f, 1.0f}) {
        SceneObject& ground = Ground();
        Col(ground).friction = friction;
        SceneObject& box = Box("Box", Vec3(0, 0.5f, 0));
        // Both surfaces get the same value, so the outcome doesn't hinge on how two different
        // frictions are combined.
        Col(box).friction = friction;
        Body(box).freezeRotation = true;
        // Settles the box on the ground before the push. Its rotation is frozen so that friction
        // slows it rather than tipping it over.
        Steps(5);
        Body(box).SetVelocity(Vec3(4, 0, 0));
        Steps(50);
        if (friction == 0) EXPECT_NEAR(Body(box).velocity().x, 4, 0.05f);
        else EXPECT_NEAR(Body(box).velocity().x, 0, 0.05f);
        world.Destroy(ground);
        world.Destroy(box);
        Steps(1);
    }
}

TEST_F(ColliderTest, WorldBoundsAndClosestPoints) {
    // Bounds are given as centre and half size. The offset sphere shows the arithmetic: its centre
    // (0, 1, 0) is doubled by the scale and moved by (1, 0, 0) to (1, 2, 0), and its radius of 0.5
    // becomes 1, so the point nearest to (1, 5, 0) is (1, 3, 0). A capsule's height includes its
    // caps: height 4 gives a half length of 2.
    struct Case {
        const char* name;
        std::function<Collider&(SceneObject&)> make;
        Vec3 position;
        Vec3 eulerDegrees;
        Vec3 scale;
        Bounds bounds;
        Vec3 probe;
        Vec3 closestOnBounds;
        Vec3 closestOnShape;
    };
    const float r2 = std::sqrt(2.0f);
    const std::vector<Case> cases = {
        {"scaled box",
         [](SceneObject& o) -> Collider& {
             auto* c = o.AddComponent<BoxCollider>();
             c->size = Vec3(2);
             return *c;
         },
         {0, 0, 0}, {0, 0, 0}, {1, 2, 1}, {{0, 0, 0}, {1, 2, 1}}, {5, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {"turned box",
         [](SceneObject& o) -> Collider& {
             auto* c = o.AddComponent<BoxCollider>();
             c->size = Vec3(2);
             return *c;
         },
         {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, {{0, 0, 0}, {r2, 1, r2}}, {3, 0, 0}, {r2, 0, 0}, {r2, 0, 0}},
        {"sphere with offset centre on a scaled object",
         [](SceneObject& o) -> Collider& {
             auto* c = o.AddComponent<SphereCollider>();
             c->center = Vec3(0, 1, 0);
             return *c;
         },
         {1, 0, 0}, {0, 0, 0}, {2, 2, 2}, {{1, 2, 0}, {1, 1, 1}}, {1, 5, 0}, {1, 3, 0}, {1, 3, 0}},
        {"upright capsule",
         [](SceneObject& o) -> Collider& { return *o.AddComponent<CapsuleCollider>(); },
         {0, 1, 0}, {0, 0, 0}, {1, 1, 1}, {{0, 1, 0}, {0.5f, 1, 0.5f}}, {0, 5, 0}, {0, 2, 0}, {0, 2, 0}},
        {"capsule along x, probe beside its middle",
         [](SceneObject& o) -> Collider& {
             auto* c = o.AddComponent<CapsuleCollider>();
             c->direction = 0;
             c->height = 4;
             return *c;
         },
         {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {{0, 0, 0}, {2, 0.5f, 0.5f}}, {1, 3, 0}, {1, 0.5f, 0}, {1, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = world.CreateObject(c.name);
        o.transform().SetPosition(c.position);
        o.transform().SetEulerAngles(c.eulerDegrees);
        o.transform().SetLocalScale(c.scale);
        Collider& col = c.make(o);
        // No step has run since the object was made, so these answers must come from the current
        // fields and transform.
        ExpectNear(col.bounds().center, c.bounds.center);
        ExpectNear(col.bounds().extents, c.bounds.extents);
        ExpectNear(col.ClosestPointOnBounds(c.probe), c.closestOnBounds);
        ExpectNear(col.ClosestPoint(c.probe), c.closestOnShape);
        // A point inside is its own closest point.
        const Vec3 inside = col.bounds().center + Vec3(0.01f, 0.02f, 0);
        EXPECT_EQ(col.ClosestPointOnBounds(inside), inside);
        EXPECT_EQ(col.ClosestPoint(inside), inside);
    }
}

TEST_F(ColliderTest, CornerOfATurnedBoxIsOutsideTheShapeButInsideItsBounds) {
    SceneObject& o = world.CreateObject("Turned");
    o.transform().SetEulerAngles(Vec3(0, 45, 0));
    o.AddComponent<BoxCollider>()->size = Vec3(2);
    Collider& c = Col(o);
    // The bounds reach about 1.414 along x and z, so 1.3 is inside them. The turned face is only 1
    // from the centre along this diagonal, while the point is about 1.84 away, so the nearest
    // point of the shape is (0.707, 0, 0.707).
    const Vec3 corner(1.3f, 0, 1.3f);
    EXPECT_EQ(c.ClosestPointOnBounds(corner), corner);
    ExpectNear(c.ClosestPoint(corner), Vec3(std::sqrt(2.0f) / 2, 0, std::sqrt(2.0f) / 2));
}

TEST_F(ColliderTest, ShapeFollowsFieldAndScaleChangesDuringPlay) {
    SceneObject& o = StaticBox("Block", Vec3(0, 0, 0));
    Steps(1);
    EXPECT_TRUE(physics->OverlapSphere(Vec3(2, 0, 0), 0.1f, LayerMask::Everything()).empty());
    // The half length grows from 0.5 to 2.5, which covers x = 2. Scaling by 0.5 afterwards cuts it
    // to 1.25, so x = 2 is free again and x = 1 is still covered.
    static_cast<BoxCollider&>(Col(o)).size = Vec3(5, 1, 1);
    Steps(1);
    EXPECT_EQ(physics->OverlapSphere(Vec3(2, 0, 0), 0.1f, LayerMask::Everything()).size(), 1u);
    o.transform().SetLocalScale(Vec3(0.5f));
    Steps(1);
    EXPECT_TRUE(physics->OverlapSphere(Vec3(2, 0, 0), 0.1f, LayerMask::Everything()).empty());
    EXPECT_EQ(physics->OverlapSphere(Vec3(1, 0, 0), 0.1f, LayerMask::Everything()).size(), 1u);
}

}  // namespace
}  // namespace pa::test
