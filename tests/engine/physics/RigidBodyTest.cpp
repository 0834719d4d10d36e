/*
 * Covers how a rigid body responds to impulses, forces, gravity, drag and kinematic switching, and
 * how it enters and leaves the simulation. Impulses show in the velocity at once, while continuous
 * forces are gathered and act in the next fixed step, so many tests read the velocity both before
 * and after stepping. Expected values follow from a step of 0.02 seconds. The default layer table
 * is used, and bodies that must not meet are simply placed apart.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace pa::test {
namespace {

using RigidBodyTest = PhysicsFixture;

TEST_F(RigidBodyTest, ImpulseChangesVelocityAtOnceByImpulseOverMass) {
    struct Case {
        float mass;
        Vec3 impulse;
    };
    for (const Case& c : {Case{1, {3, 0, 0}}, Case{2, {0, 10, 0}}, Case{5, {2, 4, -6}}, Case{0.5f, {1, 1, 1}}}) {
        SCOPED_TRACE(c.mass);
        SceneObject& o = Box("box", Vec3(0, 10, 0), c.mass);
        RigidBody& body = Body(o);
        body.useGravity = false;
        body.AddForce(c.impulse, ForceMode::Impulse);
        // Read with no step in between. For mass 5 and impulse (2, 4, -6) the result is (0.4, 0.8,
        // -1.2).
        ExpectNear(body.velocity(), c.impulse / c.mass);
        // A push zeroes the velocity first; the impulse then starts from rest.
        body.SetVelocity(Vec3(0));
        body.AddForce(c.impulse, ForceMode::Impulse);
        ExpectNear(body.velocity(), c.impulse / c.mass);
        world.Destroy(o);
    }
}

TEST_F(RigidBodyTest, ContinuousForceActsOverTheNextStepByMassAndIsThenCleared) {
    struct Case {
        float mass;
        std::vector<Vec3> forces;  // added before the step
        Vec3 expected;             // velocity after one step
    };
    const std::vector<Case> cases = {
        {2, {{10, 0, 0}}, {0.1f, 0, 0}},
        {5, {{10, 0, 0}}, {0.04f, 0, 0}},
        {2, {{10, 0, 0}, {0, 0, 20}}, {0.1f, 0, 0.2f}},  // forces of one step add up
    };
    for (const Case& c : cases) {
        SceneObject& o = Box("box", Vec3(0, 10, 0), c.mass);
        RigidBody& body = Body(o);
        body.useGravity = false;
        for (const Vec3& f : c.forces) body.AddForce(f, ForceMode::Force);
        EXPECT_EQ(body.velocity(), Vec3(0)) << "a force waits for the step";
        Steps(1);
        ExpectNear(body.velocity(), c.expected);
        // A force that stayed in place would act in three more steps and bring the first case to
        // 0.4.
        Steps(3);
        ExpectNear(body.velocity(), c.expected);  // cleared after its step
        world.Destroy(o);
    }
}

TEST_F(RigidBodyTest, ForceAddedInFramesWithoutAStepWaitsForTheNextStep) {
    RigidBody& body = Body(Box("box", Vec3(0, 10, 0), 2));
    body.useGravity = false;
    world.Frame(0.01f);  // half a step: no step yet
    body.AddForce(Vec3(10, 0, 0));
    world.Frame(0.005f);
    body.AddForce(Vec3(10, 0, 0));
    EXPECT_EQ(body.velocity(), Vec3(0));
    world.Frame(0.005f);  // the step is due now
    // Both pushes act over the whole step, though they were added in different frames: (10 + 10) /
    // 2 * 0.02 = 0.2. It also shows that a force added without a mode is a continuous one.
    ExpectNear(body.velocity(), Vec3(0.2f, 0, 0));
}

TEST_F(RigidBodyTest, GravityDragAndRotationFreeze) {
    RigidBody& falling = Body(Box("falling", Vec3(0, 100, 0)));
    RigidBody& floating = Body(Box("floating", Vec3(10, 100, 0)));
    floating.useGravity = false;
    RigidBody& dragged = Body(Box("dragged", Vec3(20, 100, 0)));
    dragged.useGravity = false;
    dragged.drag = 0.5f;
    dragged.SetVelocity(Vec3(4, 0, 0));
    RigidBody& frozen = Body(Box("frozen", Vec3(30, 100, 0)));
    frozen.useGravity = false;
    frozen.freezeRotation = true;
    // Would set the box spinning if its rotation were free. The linear impulse beside it shows
    // that freezing leaves movement alone: 1 unit per second for one second gives z = 1.
    frozen.AddTorque(Vec3(0, 50, 0), ForceMode::Impulse);
    frozen.AddForce(Vec3(0, 0, 1), ForceMode::Impulse);

    Steps(50);  // one second
    EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(floating.velocity(), Vec3(0));
    EXPECT_NEAR(Pos(floating.object()).y, 100, 1e-4f);
    // The drag is spread over the steps so that after one second the factor is exactly 1 - 0.5,
    // turning 4 into 2.
    EXPECT_NEAR(dragged.velocity().x, 4 * 0.5f, 1e-3f);  // v (1 - drag)^t
    EXPECT_EQ(frozen.angularVelocity(), Vec3(0));
    EXPECT_LT(AngleBetween(frozen.transform().rotation(), IdentityRotation), 0.01f);
    EXPECT_NEAR(Pos(frozen.object()).z, 1, 1e-3f);

    // The body has been at rest for a second, so the switch must also get it moving.
    floating.SetUseGravity(true);  // switched during play
    Steps(50);
    EXPECT_NEAR(floating.velocity().y, -9.81f, 1e-3f);
}

TEST_F(RigidBodyTest, MadeKinematicDuringPlayIsNotPushedAndKeepsItsPoseThenBack) {
    RigidBody& wall = Body(Box("wall", Vec3(0, 10, 0), 1, Vec3(1, 4, 4)));
    wall.useGravity = false;
    Steps(5);
    wall.SetKinematic(true);
    EXPECT_TRUE(wall.kinematic());
    const Vec3 wallPose = Pos(wall.object());

    RigidBody& ram = Body(Box("ram", Vec3(-5, 10, 0), 100));
    ram.useGravity = false;
    ram.SetVelocity(Vec3(10, 0, 0));
    Steps(50);
    EXPECT_EQ(Pos(wall.object()), wallPose);
    EXPECT_EQ(wall.velocity(), Vec3(0));
    // Both boxes reach 0.5 along x, so they touch when the ram's centre is at -1. The limit of
    // -0.9 allows for slight penetration. The ram covers the 4 units in 0.4 seconds, well within
    // the 50 steps.
    EXPECT_LT(Pos(ram.object()).x, -0.9f) << "the ram is stopped by the kinematic wall";

    // Velocity and forces do not move a kinematic body; its transform does.
    wall.SetVelocity(Vec3(0, 5, 0));
    wall.AddForce(Vec3(0, 500, 0), ForceMode::Impulse);
    Steps(5);
    EXPECT_EQ(Pos(wall.object()), wallPose);
    // The wall is 4 deep along z, so after this shift it still stands in the ram's path for the
    // last part of the test.
    wall.transform().SetPosition(wallPose + Vec3(0, 0, 1));
    Steps(2);
    EXPECT_EQ(Pos(wall.object()), wallPose + Vec3(0, 0, 1));

    wall.SetKinematic(false);
    ram.SetVelocity(Vec3(10, 0, 0));
    Steps(20);
    EXPECT_GT(Pos(wall.object()).x, wallPose.x + 0.5f) << "dynamic again: the heavy ram pushes it";
}

TEST_F(RigidBodyTest, KinematicFieldFromContentStartsKinematic) {
    SceneObject& o = Box("platform", Vec3(0, 5, 0));
    // The field is written after the component was added, and has to be taken up before the first
    // step or the platform would begin to fall.
    Body(o).isKinematic = true;  // set right after creation, as content does
    Steps(20);
    EXPECT_EQ(Pos(o), Vec3(0, 5, 0));
}

TEST_F(RigidBodyTest, BodyAddedToAPartAtRunTimeFallsOnItsOwn) {
    Ground();
    SceneObject& prop = world.CreateObject("Crate");
    prop.transform().SetPosition(Vec3(0, 2, 0));
    SceneObject& left = StaticBox("Left", Vec3(-1, 2, 0), Vec3(1), &prop);
    SceneObject& right = StaticBox("Right", Vec3(1, 2, 0), Vec3(1), &prop);
    Steps(10);
    EXPECT_EQ(Pos(left), Vec3(-1, 2, 0)) << "static parts stay put";
    EXPECT_EQ(Col(left).attachedRigidBody(), nullptr);

    // Breaking: the part gets a body of its own, and its mass is set just after.
    RigidBody* body = left.AddComponent<RigidBody>();
    body->mass = 3;
    // Checked before any step: the existing collider moves from static scenery to the new body as
    // soon as the body is added.
    EXPECT_EQ(Col(left).attachedRigidBody(), body);
    EXPECT_EQ(physics->BodyCount(), 1u);
    // The drop from 2 to 0.5 takes about 0.55 seconds, so 1.5 seconds leaves time to settle. The
    // right part and the parent must not follow.
    Steps(75);
    EXPECT_NEAR(Pos(left).y, 0.5f, 0.05f) << "fell onto the ground";
    EXPECT_EQ(Pos(right), Vec3(1, 2, 0));
    EXPECT_EQ(Pos(prop), Vec3(0, 2, 0));
    body->AddForce(Vec3(0, 30, 0), ForceMode::Impulse);
    // 30 / 3 = 10, so a body still using another mass would show a different speed.
    EXPECT_NEAR(body->velocity().y, 10, 0.05f) << "mass 3 applies";
}

TEST_F(RigidBodyTest, CloneTakesAnImpulseRightAfterCloning) {
    // As a thrown projectile: cloned from a template, launched in the same call.
    ObjectTree bombTemplate;
    SceneObject& root = bombTemplate.Create("Bomb");
    root.AddComponent<SphereCollider>()->radius = 0.2f;
    RigidBody* templateBody = root.AddComponent<RigidBody>();
    templateBody->mass = 4;
    SceneObject& bomb = world.Clone(root, Vec3(0, 3, 0), IdentityRotation);
    Body(bomb).AddForce(Vec3(0, 1, 80), ForceMode::Impulse);
    // The clone must already have the template's mass of 4: 80 / 4 = 20 and 1 / 4 = 0.25. Ten
    // steps at 20 then carry it about 4 along z.
    ExpectNear(Body(bomb).velocity(), Vec3(0, 0.25f, 20));
    EXPECT_EQ(templateBody->velocity(), Vec3(0)) << "the template takes no part in physics";
    Steps(10);
    EXPECT_GT(Pos(bomb).z, 3.9f);
}

TEST_F(RigidBodyTest, SecondBodyOnAnObjectIsIgnoredWithAWarning) {
    // Attached before the bodies are added, so that the warning is captured.
    LogCapture log(world.log());
    SceneObject& o = Box("box", Vec3(0, 5, 0));
    o.AddComponent<RigidBody>();
    EXPECT_EQ(physics->BodyCount(), 1u);
    EXPECT_TRUE(log.Contains("second RigidBody"));
}

TEST_F(RigidBodyTest, DeactivatedObjectLeavesPhysicsAndComesBackAtRest) {
    SceneObject& o = Box("box", Vec3(0, 5, 0));
    Steps(10);
    o.SetActive(false);
    // The counts and the query are read without a step, so deactivation has to remove body and
    // collider immediately.
    EXPECT_EQ(physics->BodyCount(), 0u);
    EXPECT_EQ(physics->ColliderCount(), 0u);
    EXPECT_TRUE(physics->OverlapSphere(Pos(o), 1, LayerMask::Everything()).empty());
    const Vec3 parked = Pos(o);
    Steps(10);
    EXPECT_EQ(Pos(o), parked);
    o.SetActive(true);
    EXPECT_EQ(physics->BodyCount(), 1u);
    // The box was falling at about 2 when it was switched off. That speed is dropped, not resumed.
    EXPECT_EQ(Body(o).velocity(), Vec3(0));
    Steps(10);
    EXPECT_LT(Pos(o).y, parked.y);
}

}  // namespace
}  // namespace pa::test
