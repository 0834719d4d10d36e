/*
 * Runs a spawner in a small world and checks when, where and how often it clones its templates.
 * The fixture wires the spawner to a container and a spawn point, and the tests then change its
 * limits and delays before any time has passed. Two numbers are compared: the container's
 * children, which are the clones still there, and `clonesMade`, which also keeps those destroyed
 * since.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TypeBuilder.h"
#include "game/level/Spawner.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

using game::Spawner;

// Shared by the whole file because the clones are made by the spawner and not by the test; SetUp
// puts it back to 0 before each test.
int clonesMade = 0;

// Sits on every template, so each clone made is counted whatever happens to it later.
class CloneTally : public Component {
public:
    void OnCreate() override { ++clonesMade; }
};

TemplateRef MakeTemplate(const std::string& name) {
    auto t = std::make_shared<Template>();
    t->path = "templates/" + name + ".json";
    t->tree.Create(name).AddComponent<CloneTally>();
    return TemplateRef(t);
}

class SpawnerTest : public WorldFixture {
protected:
    SceneObject& container = world.CreateObject("Container");
    SceneObject& point = world.CreateObject("SpawnPoint");
    Spawner& spawner = *world.CreateObject("Spawner").AddComponent<Spawner>();

    void SetUp() override {
        clonesMade = 0;
        container.transform().SetPosition({1, 0, 0});
        point.transform().SetPositionAndRotation({3, 0, 4}, EulerDegrees(0, 90, 0));
        spawner.spawnModels = {MakeTemplate("Grunt")};
        spawner.container = container.transform();
        spawner.spawnPoint = point.transform();
    }
    void RunUntil(double t) {
        while (world.time().time < t - 1e-6) world.Frame(FrameDt);
    }
    // Returns a copy, so a test can destroy the clones while it walks the list.
    std::vector<SceneObject*> Live() const { return container.children(); }
};

TEST_F(SpawnerTest, WithTheDefaultsOneCloneEveryFiveSecondsUpToFiveAlive) {
    // Start-up runs in the first frame, so every attempt comes one frame after the round time.
    const double s = FrameDt;
    struct Step {
        double time;
        size_t alive;
    };
    // Clones come at 5, 10, 15, 20 and 25 s; after that five are alive, and the time up to 40 s
    // adds none.
    for (Step step : std::vector<Step>{{s + 4.9, 0}, {s + 5, 1}, {s + 9.9, 1}, {s + 10, 2},
                                       {s + 25, 5}, {s + 40, 5}}) {
        RunUntil(step.time);
        EXPECT_EQ(Live().size(), step.alive) << "at " << step.time << " s";
    }
    EXPECT_EQ(clonesMade, 5);
    SceneObject& first = *Live().front();
    EXPECT_EQ(first.name, "Grunt");
    const Vec3 p = first.transform().position();
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.z, 4, 1e-5);
    EXPECT_LT(AngleBetween(first.transform().rotation(), EulerDegrees(0, 90, 0)), 0.01f);
}

TEST_F(SpawnerTest, ASlotFreesOnlyWhenTheCloneIsDestroyedNotWhenItDies) {
    spawner.maxSpawn = 2;
    spawner.initialDelay = 1;
    spawner.spawnDelay = 1;
    RunUntil(2.1);  // clones at 1 and 2
    ASSERT_EQ(Live().size(), 2u);
    world.Destroy(*Live().front(), 1.5f);  // a death with a fade-out: gone at 3.6
    RunUntil(3.5);
    EXPECT_EQ(clonesMade, 2) << "the attempt at 3 finds both slots taken";
    RunUntil(4.1);
    EXPECT_EQ(clonesMade, 3);
    EXPECT_EQ(Live().size(), 2u);

    // Two entries gone in the same frame both free their slots.
    for (SceneObject* o : Live()) world.Destroy(*o);
    // Both clones go at 4.1 s, and the attempts at 5 s and 6 s fill the two slots again: 3 + 2 =
    // 5.
    RunUntil(6.1);
    EXPECT_EQ(clonesMade, 5);
    EXPECT_EQ(Live().size(), 2u);
}

TEST_F(SpawnerTest, NoMoreThanTotalSpawnClonesEverHoweverManyDie) {
    spawner.totalSpawn = 3;
    spawner.initialDelay = 0.5f;
    spawner.spawnDelay = 0.5f;
    // Ten seconds leave time for about twenty attempts, and the container is emptied after each
    // half second, so it is the total that stops the spawner at 3.
    for (int i = 0; i < 20; ++i) {
        RunFor(0.5f);
        for (SceneObject* o : Live()) world.Destroy(*o);
    }
    EXPECT_EQ(clonesMade, 3);
}

TEST_F(SpawnerTest, EachCloneIsOneOfTheSpawnModels) {
    for (std::set<std::string> names : {std::set<std::string>{"Grunt"},
                                        std::set<std::string>{"Grunt", "Archer", "Brute"}}) {
        World w(7);
        auto& holder = w.CreateObject("Container");
        auto* sp = w.CreateObject("Spawner").AddComponent<Spawner>();
        sp->spawnModels.clear();
        for (const auto& n : names) sp->spawnModels.push_back(MakeTemplate(n));
        sp->container = holder.transform();
        sp->spawnPoint = holder.transform();
        sp->initialDelay = sp->spawnDelay = 0.1f;
        sp->maxSpawn = 100;
        // Sixty clones at one every 0.1 s take about 6 s, inside the 7 s run, and a `maxSpawn` of
        // 100 never gets in the way.
        sp->totalSpawn = 60;
        while (w.time().time < 7) w.Frame(FrameDt);
        std::set<std::string> seen;
        for (SceneObject* c : holder.children()) seen.insert(c->name);
        EXPECT_EQ(holder.children().size(), 60u);
        EXPECT_EQ(seen, names);
    }
}

TEST_F(SpawnerTest, WithoutSpawnModelsItSaysSoOnceAndMakesNothing) {
    spawner.spawnModels.clear();
    spawner.initialDelay = spawner.spawnDelay = 0.5f;
    LogCapture log(world.log());
    RunFor(5);
    EXPECT_EQ(clonesMade, 0);
    // Five seconds leave time for about ten attempts, yet one line is logged.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Spawner"));
}

}  // namespace
}  // namespace pa::test
