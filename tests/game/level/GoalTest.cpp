/*
 * Checks a Goal both by direct call and through physics: its first frame sets the two shines and
 * renews its event, and being reached fires that event a single time and swaps the shines. The
 * fixture wires the goal before any frame has run, so a test runs frames first and then calls
 * Listen, which puts a counting listener on the renewed event.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/level/Goal.h"
#include "tests/support/WorldFixture.h"

namespace pa::test {
namespace {

using game::Goal;

constexpr int RunnerLayer = 2;
constexpr int BystanderLayer = 3;

class GoalTest : public WorldFixture {
protected:
    // Members are built in the order they are declared, and goal, open and done all need zone, so
    // it has to stay first.
    SceneObject& zone = world.CreateObject("Goal");
    Goal* goal = zone.AddComponent<Goal>();
    SceneObject& open = world.CreateObject("Open", &zone);
    SceneObject& done = world.CreateObject("Done", &zone);
    int reached = 0;

    void SetUp() override {
        goal->shineUncompleted = Ref<SceneObject>(open);
        goal->shineCompleted = Ref<SceneObject>(done);
        goal->targetLayers = LayerMask::Of(RunnerLayer);
        // Content may have left them either way: the start-up decides.
        open.SetActive(false);
        done.SetActive(true);
        // A listener added before the start-up is dropped with the event it was on.
        goal->goalReached.AddListener([this] { reached += 100; });
    }
    void Listen() {
        goal->goalReached.AddListener([this] { ++reached; });
    }
};

TEST_F(GoalTest, IsReachedOnceAndSwapsItsShines) {
    RunFrames(1);
    EXPECT_TRUE(open.activeSelf());
    EXPECT_FALSE(done.activeSelf());
    Listen();
    goal->Invoke("Activate");
    goal->Invoke("Activate");
    // Not 2, as the second call is ignored, and not 101, as the listener from SetUp that adds 100
    // is gone.
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(goal->IsReached());
    EXPECT_FALSE(open.activeSelf());
    EXPECT_TRUE(done.activeSelf());
}

TEST_F(GoalTest, OnlyCollidersOnItsLayersReachItThroughTheTrigger) {
    LayerTable layers;
    layers.SetName(RunnerLayer, "Runner");
    layers.SetName(BystanderLayer, "Bystander");
    world.AddService(std::make_unique<PhysicsWorld>(layers));
    auto* volume = zone.AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = Vec3(2);

    auto walker = [this](const char* name, int layer) -> SceneObject& {
        SceneObject& o = world.CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition(Vec3(10, 0, 0));
        auto* body = o.AddComponent<RigidBody>();
        // Without gravity the walkers stay where the test puts them while frames run.
        body->SetUseGravity(false);
        o.AddComponent<SphereCollider>()->radius = 0.3f;
        return o;
    };
    SceneObject& bystander = walker("Bystander", BystanderLayer);
    SceneObject& runner = walker("Runner", RunnerLayer);
    RunFrames(2);
    Listen();

    bystander.transform().SetPosition(Vec3(0));
    RunFrames(3);
    EXPECT_EQ(reached, 0);
    EXPECT_TRUE(open.activeSelf());

    // The bystander still stands in the volume and has counted for nothing, so this count comes
    // from the runner.
    runner.transform().SetPosition(Vec3(0.2f, 0, 0));
    RunFrames(3);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(done.activeSelf());

    // Out and back in: still reached only once.
    runner.transform().SetPosition(Vec3(10, 0, 0));
    RunFrames(3);
    runner.transform().SetPosition(Vec3(0));
    RunFrames(3);
    EXPECT_EQ(reached, 1);
}

}  // namespace
}  // namespace pa::test
