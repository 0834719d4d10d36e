/*
 * Follows the exchange between object transforms and physics bodies in both directions. Steps
 * write a dynamic body's movement to its transform, while a position, rotation or scale written by
 * a test is taken over by physics at the next step or by an explicit sync. Bodies are mostly freed
 * from gravity, so any movement comes from a set velocity or a written transform. The last test
 * shows what the components do without a physics service.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace pa::test {
namespace {

using TransformSyncTest = PhysicsFixture;

TEST_F(TransformSyncTest, FixedStepsComeFromAccumulatedScaledTime) {
    struct Case {
        float timeScale;
        int frames;
        int steps;  // expected fixed steps
    };
    // 1/60 s frames: five steps in six frames; at half speed two steps in six frames.
    for (const Case& c : {Case{1, 6, 5}, Case{0.5f, 6, 2}, Case{0, 30, 0}, Case{2, 3, 5}}) {
        SCOPED_TRACE(c.timeScale);
        SceneObject& o = Box("mover", Vec3(0, 10, 0));
        Body(o).useGravity = false;
        Body(o).SetVelocity(Vec3(1, 0, 0));
        world.time().timeScale = c.timeScale;
        RunFrames(c.frames);
        // The box moves at 1 unit per second, so its position counts the steps: five of them give
        // 0.1.
        EXPECT_NEAR(Pos(o).x, c.steps * Time::fixedDeltaTime, 1e-5f);
        world.time().timeScale = 1;
        world.Destroy(o);
        RunFrames(1, 0);  // reclaim, and leave the accumulator as it was
    }
}

TEST_F(TransformSyncTest, WritingATransformMovesTheBodyWhichKeepsItsVelocity) {
    SceneObject& o = Box("unit", Vec3(0, 10, 0));
    RigidBody& body = Body(o);
    body.useGravity = false;
    body.freezeRotation = true;
    body.SetVelocity(Vec3(0, 0, 2));
    Steps(10);
    ExpectNear(Pos(o), Vec3(0, 10, 0.4f), 1e-3f);

    o.transform().SetPosition(Vec3(5, 10, 0));  // a teleport
    o.transform().SetRotation(EulerDegrees(0, 90, 0));  // a turn
    Steps(10);
    // Ten steps at speed 2 add 0.4 along z, counted from the new position. The turn does not
    // redirect the velocity, which is in world axes, and a frozen rotation can still be written
    // through the transform.
    ExpectNear(Pos(o), Vec3(5, 10, 0.4f), 1e-3f);
    ExpectNear(body.velocity(), Vec3(0, 0, 2), 1e-3f);
    EXPECT_LT(AngleBetween(o.transform().rotation(), EulerDegrees(0, 90, 0)), 0.01f);
}

TEST_F(TransformSyncTest, ChildWithItsOwnBodyKeepsItsOwnPoseWhileTheParentMoves) {
    SceneObject& cart = Box("cart", Vec3(0, 10, 0));
    Body(cart).useGravity = false;
    SceneObject& part = world.CreateObject("part", &cart);
    part.transform().SetPosition(Vec3(0, 12, 0));
    part.AddComponent<SphereCollider>();
    part.AddComponent<RigidBody>()->useGravity = false;
    Body(cart).SetVelocity(Vec3(3, 0, 0));
    Steps(50);
    ExpectNear(Pos(cart), Vec3(3, 10, 0), 1e-3f);
    // Its own body: not dragged along by the parent.
    ExpectNear(Pos(part), Vec3(0, 12, 0), 1e-3f);

    Body(part).useGravity = true;
    // Must also end the cart's motion: at speed 3 it would otherwise travel another 1.5 in the
    // next 25 steps.
    Body(cart).SetKinematic(true);
    Steps(25);
    EXPECT_LT(Pos(part).y, 11.0f);
    ExpectNear(Pos(cart), Vec3(3, 10, 0), 1e-3f);
}

TEST_F(TransformSyncTest, ScalingABodysObjectRescalesItsColliders) {
    SceneObject& eaten = Box("eaten", Vec3(0, 10, 0), 1, Vec3(2));
    Body(eaten).SetKinematic(true);
    Steps(1);
    EXPECT_EQ(physics->OverlapSphere(Vec3(0.9f, 10, 0), 0.05f, LayerMask::Everything()).size(), 1u);
    // The box's half width goes from 1 to 0.5, so a probe 0.9 from the centre no longer hits while
    // one at 0.4 does. The position changes in the same frame, so both updates have to arrive
    // together.
    eaten.transform().SetLocalScale(Vec3(0.5f));
    eaten.transform().SetPosition(Vec3(0, 9, 0));
    Steps(1);
    EXPECT_TRUE(physics->OverlapSphere(Vec3(0.9f, 10, 0), 0.05f, LayerMask::Everything()).empty());
    EXPECT_EQ(physics->OverlapSphere(Vec3(0.4f, 9, 0), 0.05f, LayerMask::Everything()).size(), 1u);
}

TEST_F(TransformSyncTest, SyncTransformsLetsAQueryFindWhatWasJustMoved) {
    SceneObject& block = StaticBox("block", Vec3(0));
    Steps(1);
    block.transform().SetPosition(Vec3(10, 0, 0));
    // Queries do not pick up moved transforms by themselves, so the block is still at its old
    // place for them.
    EXPECT_EQ(physics->OverlapSphere(Vec3(10, 0, 0), 0.1f, LayerMask::Everything()).size(), 0u);
    physics->SyncTransforms();
    EXPECT_EQ(physics->OverlapSphere(Vec3(10, 0, 0), 0.1f, LayerMask::Everything()).size(), 1u);
}

TEST_F(TransformSyncTest, WorldGravityCanChange) {
    SceneObject& o = Box("box", Vec3(0, 10, 0));
    physics->gravity = Vec3(0, 0, 0);
    Steps(10);
    EXPECT_EQ(Body(o).velocity(), Vec3(0));
    physics->gravity = Vec3(2, 0, 0);
    Steps(50);
    // An acceleration of 2 for one second gives a speed of 2, so the changed value is used by the
    // following steps.
    ExpectNear(Body(o).velocity(), Vec3(2, 0, 0), 1e-3f);
}

TEST_F(TransformSyncTest, ComponentsInAWorldWithoutPhysicsAreInertAndSaySo) {
    World bare(1);
    LogCapture log(bare.log());
    SceneObject& o = bare.CreateObject("box");
    o.AddComponent<BoxCollider>();
    auto* body = o.AddComponent<RigidBody>();
    body->AddForce(Vec3(1, 0, 0), ForceMode::Impulse);
    bare.Frame(0.1f);
    EXPECT_EQ(body->velocity(), Vec3(0));
    EXPECT_TRUE(log.Contains("no PhysicsWorld"));
    // The components only log the absence of physics, whereas asking for the service directly
    // throws.
    EXPECT_THROW(PhysicsWorld::Of(bare), std::logic_error);
}

}  // namespace
}  // namespace pa::test
