#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/HeroAI.h"
#include "game/units/DamageReceptor.h"
#include "game/units/Hitter.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"
#include "support/WorldFixture.h"

namespace pa::test {

// Small scenes of units, props and ground, built in code, for the AI and prop tests.
inline constexpr int GroundLayer = 1;
inline constexpr int EnemyLayer = 2;
inline constexpr int HeroLayer = 3;
inline constexpr int PropLayer = 4;

struct TestUnit {
    SceneObject* object = nullptr;
    game::UnitStats* stats = nullptr;
    game::UnitController* controller = nullptr;
    game::DamageReceptor* receptor = nullptr;
    RigidBody* body = nullptr;  // none for a unit that must stay exactly where it is put
};

struct UnitOptions {
    std::string name = "Unit";
    Vec3 position{0};
    int layer = HeroLayer;
    bool withBody = false;
    bool withCollider = true;
    float mass = 1;
    float durability = 100;
};

// A unit standing with its feet at `position`: a capsule two units tall, and a body when
// asked for one (without it, nothing but the test moves the unit).
inline TestUnit MakeUnit(World& world, const UnitOptions& o) {
    TestUnit u;
    u.object = &world.CreateObject(o.name);
    u.object->SetLayer(o.layer);
    u.object->transform().SetPosition(o.position);
    if (o.withBody) {
        u.body = u.object->AddComponent<RigidBody>();
        u.body->mass = o.mass;
        u.body->freezeRotation = true;
    }
    if (o.withCollider) {
        auto* capsule = u.object->AddComponent<CapsuleCollider>();
        capsule->center = Vec3(0, 1, 0);
    }
    u.stats = u.object->AddComponent<game::UnitStats>();
    u.controller = u.object->AddComponent<game::UnitController>();
    u.controller->stats = u.stats;
    u.controller->body = u.body;
    u.receptor = u.object->AddComponent<game::DamageReceptor>();
    u.receptor->maxDurability = o.durability;
    u.receptor->isShaking = false;
    u.receptor->unitControl = u.controller;
    return u;
}

inline game::HeroAI& AddAI(const TestUnit& u, LayerMask targets) {
    auto* ai = u.object->AddComponent<game::HeroAI>();
    ai->mainController = u.controller;
    ai->targetLayers = targets;
    return *ai;
}

// A melee hit volume a unit long in front of the unit's chest, closed until the first attack.
inline game::Hitter& AddHitter(const TestUnit& u, LayerMask targets) {
    SceneObject& volume = u.object->world()->CreateObject("Hitter", u.object);
    volume.SetLayer(u.object->layer());
    volume.transform().SetLocalPosition(Vec3(0, 1, 1));
    auto* box = volume.AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->SetEnabled(false);
    auto* hitter = volume.AddComponent<game::Hitter>();
    hitter->col = box;
    hitter->unitControl = u.controller;
    u.controller->hitter = hitter;
    u.stats->targetLayers = targets;
    return *hitter;
}

// A static floor whose top is at y = 0.
inline SceneObject& MakeGround(World& world, float halfSize = 100) {
    SceneObject& ground = world.CreateObject("Ground");
    ground.SetLayer(GroundLayer);
    ground.transform().SetPosition(Vec3(0, -0.5f, 0));
    auto* box = ground.AddComponent<BoxCollider>();
    box->size = Vec3(2 * halfSize, 1, 2 * halfSize);
    return ground;
}

// A world with physics on the default layer table (every layer collides with every other),
// run at a fixed frame step. A table of cases builds one per case.
struct PhysicsScene {
    static constexpr float FrameDt = WorldFixture::FrameDt;

    World world;
    PhysicsWorld& physics;

    explicit PhysicsScene(std::uint64_t seed = 1)
        : world(seed), physics(world.AddService(std::make_unique<PhysicsWorld>(LayerTable{}))) {}

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(FrameDt);
    }
    // Whole frames until at least `seconds` more of scaled time have passed.
    void RunFor(double seconds) {
        const double end = world.time().time + seconds - 1e-6;
        while (world.time().time < end) world.Frame(FrameDt);
    }
};

}  // namespace pa::test
