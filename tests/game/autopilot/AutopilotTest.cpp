#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/run/Autoplay.h"
#include "game/ai/HeroAI.h"
#include "game/autopilot/Autopilot.h"
#include "game/level/DestroyObjective.h"
#include "game/level/Goal.h"
#include "game/level/GoalObjective.h"
#include "game/props/KillerWater.h"
#include "game/units/DamageReceptor.h"
#include "game/units/Hitter.h"
#include "game/units/OnGroundChecker.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"
#include "tests/game/player/PlayerScene.h"

namespace pa::test {
namespace {

using namespace pa::game;

// A small island world with the shipped layer names, killer water under everything, and a
// hero built as the unit template builds one, driven by an autopilot.
struct Island {
    enum Layer { Ground = 1, Player = 2, Enemy = 3, Prop = 4, Hitbox = 5, Water = 7, GoalZone = 9 };
    static constexpr float FrameDt = 1.0f / 60.0f;

    World world;

    explicit Island(std::uint64_t seed = 1) : world(seed) {
        LayerTable layers;
        for (auto [index, name] : {std::pair{Ground, "Ground"}, {Player, "Player"}, {Enemy, "Enemy"}, {Prop, "Prop"},
                                   {Hitbox, "Hitbox"}, {Water, "Water"}, {GoalZone, "Goal"}})
            layers.SetName(index, name);
        world.AddService(std::make_unique<PhysicsWorld>(layers));
        SceneObject& water = world.CreateObject("Water");
        water.SetLayer(Water);
        water.transform().SetPosition(Vec3(0, -1.5f, 0));
        auto* volume = water.AddComponent<BoxCollider>();
        volume->isTrigger = true;
        volume->size = Vec3(200, 2, 200);
        water.AddComponent<KillerWater>();
    }

    // Flat ground whose top is at height 0, spanning x0..x1 and z0..z1.
    void Floor(float x0, float x1, float z0, float z1) {
        SceneObject& g = world.CreateObject("Floor");
        g.SetLayer(Ground);
        g.transform().SetPosition(Vec3((x0 + x1) / 2, -1, (z0 + z1) / 2));
        g.AddComponent<BoxCollider>()->size = Vec3(x1 - x0, 2, z1 - z0);
    }

    // A crate standing at `at` (its centre), and the level's objective to destroy it.
    struct CrateToDestroy {
        DamageReceptor* receptor = nullptr;
        DestroyObjective* objective = nullptr;
    };
    CrateToDestroy Crate(const Vec3& at, float durability) {
        SceneObject& crate = world.CreateObject("Crate");
        crate.SetLayer(Prop);
        crate.transform().SetPosition(at);
        crate.AddComponent<RigidBody>()->isKinematic = true;
        crate.AddComponent<BoxCollider>();
        CrateToDestroy c;
        c.receptor = crate.AddComponent<DamageReceptor>();
        c.receptor->maxDurability = durability;
        c.objective = world.CreateObject("Level").AddComponent<DestroyObjective>();
        c.objective->targets = {Ref<DamageReceptor>(c.receptor)};
        return c;
    }

    Goal& GoalAt(const Vec3& at) {
        SceneObject& g = world.CreateObject("Goal");
        g.SetLayer(GoalZone);
        g.transform().SetPosition(at);
        auto* zone = g.AddComponent<BoxCollider>();
        zone->isTrigger = true;
        zone->center = Vec3(0, 1, 0);
        zone->size = Vec3(3.2f, 2, 3.2f);
        auto* goal = g.AddComponent<Goal>();
        goal->targetLayers = LayerMask::Of(Player);
        return *goal;
    }

    struct Hero {
        SceneObject* root = nullptr;
        UnitController* controller = nullptr;
        DamageReceptor* receptor = nullptr;
        Autopilot* pilot = nullptr;
    };

    Hero MakeHero(const Vec3& at, float yaw, GameObjective& objective) {
        Hero h;
        h.root = &world.CreateObject("Hero");
        h.root->SetLayer(Player);
        h.root->transform().SetPositionAndRotation(at, EulerDegrees(0, yaw, 0));
        auto* body = h.root->AddComponent<RigidBody>();
        body->SetMass(3);
        body->drag = 0.5f;
        body->freezeRotation = true;
        auto* capsule = h.root->AddComponent<CapsuleCollider>();
        capsule->center = Vec3(0, 1, 0);
        capsule->radius = 0.45f;
        capsule->height = 2;
        capsule->friction = 0.4f;
        auto* stats = h.root->AddComponent<UnitStats>();
        stats->jumpForce = 21;
        stats->targetLayers = LayerMask::Of(Enemy) | LayerMask::Of(Prop);
        h.controller = h.root->AddComponent<UnitController>();
        h.controller->body = Ref<RigidBody>(body);
        h.controller->stats = Ref<UnitStats>(stats);
        h.receptor = h.root->AddComponent<DamageReceptor>();
        h.receptor->unitControl = Ref<UnitController>(h.controller);

        SceneObject& hit = world.CreateObject("Hitter", h.root);
        hit.SetLayer(Hitbox);
        hit.transform().SetLocalPosition(Vec3(0, 1, 0.9f));
        auto* volume = hit.AddComponent<BoxCollider>();
        volume->isTrigger = true;
        volume->size = Vec3(1.3f, 1.4f, 1.2f);
        volume->SetEnabled(false);
        auto* hitter = hit.AddComponent<Hitter>();
        hitter->col = Ref<Collider>(volume);
        hitter->unitControl = Ref<UnitController>(h.controller);
        h.controller->hitter = Ref<Hitter>(hitter);

        SceneObject& feet = world.CreateObject("Feet", h.root);
        feet.transform().SetLocalPosition(Vec3(0, 0.05f, 0));
        auto* checker = feet.AddComponent<OnGroundChecker>();
        checker->unit = Ref<UnitController>(h.controller);
        checker->hitLayers = LayerMask::Of(Ground) | LayerMask::Of(Prop);

        h.pilot = h.root->AddComponent<Autopilot>();
        h.pilot->unit = Ref<UnitController>(h.controller);
        h.pilot->objective = Ref<GameObjective>(&objective);
        return h;
    }

    bool RunUntil(const std::function<bool()>& done, float limit) {
        const double end = world.time().time + limit;
        while (world.time().time < end) {
            world.Frame(FrameDt);
            if (done()) return true;
        }
        return false;
    }
};

// Each layout has the hero start at the origin facing +Z and a goal zone whose straight line
// from there runs over water.
struct Crossing {
    const char* name;
    std::vector<std::array<float, 4>> floors;  // x0, x1, z0, z1
    Vec3 goal;
    bool reachable;
};

TEST(Autopilot, WalksToTheGoalRoundWaterOrOverAGapItCanJumpAndNeverIntoTheWater) {
    const std::vector<Crossing> cases = {
        {"an L of ground: round the corner, not across the bay", {{-2, 2, -2, 12}, {-2, 14, 8, 12}}, Vec3(12, 0, 10),
         true},
        {"a gap of 2 m straight ahead: jumped", {{-2, 2, -2, 4}, {-2, 2, 6, 14}}, Vec3(0, 0, 11), true},
        {"a channel of 6 m: no way across, so the hero stays on its side", {{-3, 3, -2, 4}, {-3, 3, 10, 16}},
         Vec3(0, 0, 13), false},
    };
    for (const Crossing& c : cases) {
        SCOPED_TRACE(c.name);
        Island island;
        for (const auto& f : c.floors) island.Floor(f[0], f[1], f[2], f[3]);
        Goal& goal = island.GoalAt(c.goal);
        auto* objective = island.world.CreateObject("Level").AddComponent<GoalObjective>();
        objective->targets = {Ref<Goal>(&goal)};
        const Island::Hero hero = island.MakeHero(Vec3(0, 0, 0), 0, *objective);
        const bool reached = island.RunUntil([&] { return goal.IsReached() || hero.receptor->isDead; }, 20);
        EXPECT_FALSE(hero.receptor->isDead);
        EXPECT_EQ(reached && goal.IsReached(), c.reachable);
        EXPECT_EQ(hero.pilot->CurrentErrand().kind, c.reachable ? Errand::Kind::None : Errand::Kind::Reach);
    }
}

// A crate to destroy a few steps ahead: the hero walks up to it and strikes it until it breaks.
TEST(Autopilot, WalksUpToWhatItMustDestroyAndStrikesIt) {
    Island island;
    island.Floor(-5, 5, -5, 10);
    const auto [receptor, objective] = island.Crate(Vec3(1.5f, 0.5f, 5), 30);
    const Island::Hero hero = island.MakeHero(Vec3(0, 0, 0), 0, *objective);

    EXPECT_TRUE(island.RunUntil([&] { return receptor->isDead; }, 15));
    EXPECT_FALSE(hero.receptor->isDead);
    // It struck from where it stood, without walking through the crate.
    EXPECT_LT(hero.root->transform().position().z, 5);
}

// A crate right in front: a perfect player would strike on the first frame. The autopilot
// first takes in its target, then sees it in reach, as a player does, and how long that takes
// is up to the seed.
TEST(Autopilot, StrikesAfterAHumanReactionThatTheSeedDecides) {
    std::set<long> firstStrikeFrames;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        Island island(seed);
        island.Floor(-5, 5, -5, 5);
        const auto [receptor, objective] = island.Crate(Vec3(0, 0.5f, 1.2f), 1000);
        const Island::Hero hero = island.MakeHero(Vec3(0, 0, 0), 0, *objective);

        long frames = 0;
        ASSERT_TRUE(island.RunUntil(
            [&] {
                ++frames;
                return !hero.controller->stats->attackReady;
            },
            3));
        // Two reactions of 0.1 s at least, and not a dawdle.
        EXPECT_GE(frames * Island::FrameDt, 0.2f);
        EXPECT_LE(frames * Island::FrameDt, 1.0f);
        firstStrikeFrames.insert(frames);
    }
    EXPECT_GT(firstStrikeFrames.size(), 1u);
}

// With the game playing itself, the player's controls give their unit to an autopilot that
// strikes through them, and the unit's own AI rests, whatever the lock buttons say.
TEST(Autopilot, TakesThePlayersUnitFromItsAIWhenTheGamePlaysItself) {
    PlayerScene s;
    s.world.AddService(std::make_unique<Autoplay>());
    auto* ai = s.unit.AddComponent<HeroAI>();
    ai->mainController = Ref<UnitController>(s.controller);
    s.RunFor(0.1f);
    s.Assign();

    auto* pilot = s.unit.GetComponent<Autopilot>();
    ASSERT_NE(pilot, nullptr);
    EXPECT_EQ(pilot->unit.get(), s.controller);
    EXPECT_EQ(pilot->controls.get(), s.control);
    EXPECT_FALSE(ai->enabled());
    s.control->UnLockTarget();
    s.control->LockTarget();
    EXPECT_FALSE(ai->enabled());
    // A second hand-over of the same unit keeps the one autopilot.
    s.Assign();
    EXPECT_EQ(s.unit.GetComponents<Autopilot>().size(), 1u);
}

}  // namespace
}  // namespace pa::test
