/*
 * Gives physics tests a world with a physics service and short helpers for placing bodies,
 * stepping time and reading results. Setup builds the service from a layer table that a derived
 * fixture may replace. Tests then create objects, adjust fields through the returned references
 * and step the world. The world owns all that the helpers create, so the references and the
 * physics pointer are borrowed.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "support/WorldFixture.h"

namespace pa::test {

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A world with real Bullet physics and helpers to build small scenes. Each Steps() frame is
// exactly one fixed step long, so one frame runs one step.
class PhysicsFixture : public WorldFixture {
protected:
    PhysicsWorld* physics = nullptr;

    // The virtual call is made here and not in a constructor, where an override in a derived
    // fixture would not yet be reached.
    void SetUp() override { physics = &world.AddService(std::make_unique<PhysicsWorld>(Layers())); }
    virtual LayerTable Layers() const { return LayerTable(); }

    void Steps(int n) { RunFrames(n, Time::fixedDeltaTime); }

    // A static slab whose top face is at y = 0.
    SceneObject& Ground(int layer = 0, const Vec3& size = Vec3(40, 1, 40)) {
        SceneObject& o = world.CreateObject("Ground");
        o.SetLayer(layer);
        // The collider is centred on the object, so the slab is lowered by half its height: a
        // height of 1 puts the centre at -0.5.
        o.transform().SetPosition(Vec3(0, -size.y / 2, 0));
        o.AddComponent<BoxCollider>()->size = size;
        return o;
    }

    SceneObject& Box(const std::string& name, const Vec3& position, float mass = 1,
                     const Vec3& size = Vec3(1)) {
        SceneObject& o = world.CreateObject(name);
        o.transform().SetPosition(position);
        o.AddComponent<BoxCollider>()->size = size;
        o.AddComponent<RigidBody>()->mass = mass;
        return o;
    }

    SceneObject& StaticBox(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1),
                           SceneObject* parent = nullptr) {
        // Without a body of its own the collider is static, unless the parent has a body, which it
        // then joins. The position is in world space even with a parent.
        SceneObject& o = world.CreateObject(name, parent);
        o.transform().SetPosition(position);
        o.AddComponent<BoxCollider>()->size = size;
        return o;
    }

    // The object must have the component: the pointer is dereferenced unchecked.
    static RigidBody& Body(SceneObject& o) { return *o.GetComponent<RigidBody>(); }
    static Collider& Col(SceneObject& o) { return *o.GetComponent<Collider>(); }
    static Vec3 Pos(SceneObject& o) { return o.transform().position(); }

    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        // Keeps order and duplicates, so comparing names also checks both.
        for (Collider* c : colliders) out.push_back(c->object().name);
        return out;
    }
};

}  // namespace pa::test
