/*
 * Checks how a world turns frames of varying length into fixed physics steps. A box falls while a
 * service counts the steps, so both the step count and the height reached can be compared between
 * runs. One test expects the same result at every frame time, the other sets a step limit and
 * follows the dropped steps into the world's counter and the run report.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/run/RunReport.h"

namespace pa::test {
namespace {

struct StepCounter : WorldService {
    int steps = 0;
    void FixedStep(World&, float) override { ++steps; }
};

// A world with physics, a step counter and a box falling freely from y = 100.
struct FallingBox {
    // Declared first because the references below are initialised from it, in declaration order.
    World world{1};
    RunReport& report = world.AddService(std::make_unique<RunReport>());
    PhysicsWorld& physics = world.AddService(std::make_unique<PhysicsWorld>(LayerTable()));
    StepCounter& counter = world.AddService(std::make_unique<StepCounter>());
    SceneObject& box = world.CreateObject("Box");

    FallingBox() {
        box.transform().SetPosition(Vec3(0, 100, 0));
        box.AddComponent<BoxCollider>();
        box.AddComponent<RigidBody>();
    }
    void Play(int frames, float dt) {
        for (int i = 0; i < frames; ++i) world.Frame(dt);
    }
    float height() { return box.transform().position().y; }
};

TEST(PhysicsStepTime, BodiesKeepPaceWithTheClockAtEveryFrameTime) {
    FallingBox reference;
    reference.Play(50, Time::fixedDeltaTime);
    ASSERT_LT(reference.height(), 96) << "the box falls";

    struct Case {
        float dt;
        int frames;  // one second of them
    };
    // At 1/60 s a frame is shorter than a step, and at 0.25 s it holds 12.5 of them, so the total
    // reaches 50 only if the remainder carries over to the next frame.
    for (Case c : {Case{1.0f / 60, 60}, Case{0.1f, 10}, Case{0.2f, 5}, Case{0.25f, 4}}) {
        SCOPED_TRACE(c.dt);
        FallingBox run;
        run.Play(c.frames, c.dt);
        EXPECT_NEAR(run.world.time().time, 1.0, 1e-5);
        EXPECT_EQ(run.counter.steps, 50) << "one second of game time is 50 steps";
        EXPECT_FLOAT_EQ(run.height(), reference.height());
        EXPECT_EQ(run.world.physicsStepsDropped(), 0);
        // count() looks the key up without inserting it, where operator[] would create the entry.
        EXPECT_EQ(run.report.counters.count("physicsStepsDropped"), 0u);
    }
}

TEST(PhysicsStepTime, ALimitedWorldDropsTheStepsBeyondItsLimitAndCountsThem) {
    FallingBox run;
    run.world.LimitPhysicsSteps(8);
    run.Play(10, 0.1f);  // 5 steps a frame: within the limit
    EXPECT_EQ(run.counter.steps, 50);
    EXPECT_EQ(run.report.counters.count("physicsStepsDropped"), 0u) << "nothing dropped, nothing reported";

    run.Play(5, 0.2f);  // 10 steps a frame: 2 over
    // Each of the 5 frames runs 8 of its 10 steps, giving 90 in all and 10 dropped.
    EXPECT_EQ(run.counter.steps, 50 + 5 * 8);
    EXPECT_EQ(run.world.physicsStepsDropped(), 10);
    EXPECT_EQ(run.report.counters["physicsStepsDropped"], 10);

    // What was dropped stays dropped: the next short frames run their own steps only.
    run.Play(3, Time::fixedDeltaTime);
    // 90 + 3: a backlog kept from the long frames would push this higher.
    EXPECT_EQ(run.counter.steps, 93);
    EXPECT_THROW(run.world.LimitPhysicsSteps(-1), std::invalid_argument);
}

}  // namespace
}  // namespace pa::test
