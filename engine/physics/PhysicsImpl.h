#pragma once

// The physics layer's private state: what each body and collider component keeps on the Bullet
// side, and the Bullet world itself. Only the physics sources include this.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TriggerContactAlgorithm.h"
#include "engine/physics/TriggerTracker.h"

namespace pa {

class SceneObject;
class Transform;

// Bullet cannot move a body of zero mass; a mass of zero or less in content means "very light".
inline constexpr float MinBodyMass = 1e-6f;

// What a Bullet collision object stands for, kept in its user index; its user pointer is the
// matching handle.
enum class ObjectKind : int { None = 0, Body = 1, Solid = 2, Trigger = 3 };

struct BodyFields {
    float mass = 1;
    float drag = 0;
    float angularDrag = 0;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;

    static BodyFields Of(const RigidBody& body);
    friend bool operator==(const BodyFields&, const BodyFields&) = default;
};

struct RigidBody::Handle {
    RigidBody* self = nullptr;
    PhysicsWorld::Impl* impl = nullptr;  // set while registered (enabled on an active object)
    std::uint64_t serial = 0;            // registration order in its world, for determinism

    // A body of one solid collider uses that collider's shape directly, placed at the
    // collider's centre (Bullet's cheapest case); any other number goes into a compound.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;  // null until the next flush builds it
    btTransform shapeOffset = btTransform::getIdentity();  // Bullet's body frame in the object's
    btTransform shapeOffsetInverse = btTransform::getIdentity();
    bool queued = false;                // waits in the rebuild queue
    std::vector<Collider::Handle*> children;   // solid colliders of the compound, by serial
    std::vector<Collider::Handle*> followers;  // triggers that move with this body
    std::vector<std::unique_ptr<btConvexShape>> retired;  // shapes the compound still uses

    BodyFields applied;
    Vec3 scale{1};           // lossy scale the children were built for
    std::uint64_t key = 0;   // chain key of the object's transform when last synced
    int group = 0, mask = 0;
    int depth = 0;
    Handle* parentBody = nullptr;  // nearest body among the object's ancestors
    bool activeBeforeStep = false;
    bool posePending = false;  // moved (or rebuilt, or given a follower) since its triggers were posed
    bool written = false;  // pose written back to the transform in this step
};

struct Collider::Handle {
    enum class Placement { None, Child, Object };

    Collider* self = nullptr;
    PhysicsWorld::Impl* impl = nullptr;  // set while registered (enabled on an active object)
    std::uint64_t serial = 0;

    Placement placement = Placement::None;
    bool queued = false;               // waits in the placement queue
    RigidBody::Handle* owner = nullptr;  // the body it belongs to or follows, if any
    int childIndex = -1;               // in the owner's compound

    ColliderFields fields;  // as last applied
    ColliderShape shape;
    Vec3 scale{1};
    int layer = 0;
    std::uint64_t key = 0;  // chain key up to the owner's object (or the root)
    btTransform offset = btTransform::getIdentity();  // pose in the owner's frame
    std::unique_ptr<btConvexShape> btShape;
    std::unique_ptr<btCollisionObject> object;  // Object placement: statics and triggers
};

// Changes of any transform from `t` up to (not including) `stop` change the key: it mixes the
// identity and the write counter of each transform on the way.
std::uint64_t ChainKey(const Transform& t, const Transform* stop);

// A collider's pose in the world: the object's rotation at the collider's centre.
btTransform ColliderWorldPose(const Collider& c);
// The same pose in the frame of a body's object (position and rotation, no scale).
btTransform ColliderOffsetIn(const Collider& c, const Transform& body);

// The physics of the component's world; logs an error when the world has none.
PhysicsWorld* PhysicsOf(Component& component);

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    static btDefaultCollisionConstructionInfo SmallPools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    PhysicsWorld& owner;
    // Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, about
    // 4.4 MB that every new world allocates and touches. Our scenes keep a few hundred pairs at
    // most, and a pool that runs out falls back to the heap, so small pools lose nothing and
    // make a world cheap to build (tests and the fuzz target build thousands).
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::unique_ptr<btOverlapFilterCallback> pairFilter;
    TriggerContactCreateFunc::Installed triggerContacts;
    TriggerTracker triggers;

    std::uint64_t nextSerial = 1;
    std::vector<RigidBody::Handle*> bodies;     // registered, by serial
    std::vector<Collider::Handle*> colliders;   // registered, by serial
    std::vector<RigidBody::Handle*> bodyOrder;  // parents before children, for write-back
    bool bodyOrderDirty = false;
    std::vector<Collider::Handle*> placementQueue;
    std::vector<RigidBody::Handle*> rebuildQueue;
    Vec3 appliedGravity{0};

    const LayerTable& layers() const { return owner.layers(); }
    int GroupOf(int layer) const { return static_cast<int>(LayerMask::Of(layer).bits); }
    int MaskOf(int layer) const { return static_cast<int>(layers().CollisionMask(layer).bits); }

    // Registration, from the components' enable and disable hooks.
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody::Handle& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider::Handle& collider);
    void QueuePlacement(Collider::Handle& collider);
    void QueueRebuild(RigidBody::Handle& body);

    // Builds whatever was registered or changed since: placements first, then bodies.
    void Flush();
    // Game code's writes (transforms, fields, layers) into Bullet, before a step.
    void SyncFromScene();
    // Bodies' poses back into their transforms, after a step.
    void WriteBack();
    // Triggers that follow a body take its current pose, for the bodies that moved since.
    void PoseFollowers();
    // Applies changed body settings now (mass, kinematic, gravity, drag, constraints).
    void ApplyBodyFields(RigidBody::Handle& body);

    RigidBody::Handle* NearestBody(const SceneObject& from) const;
    // The pose Bullet keeps for a body whose object has this world pose, and back.
    static btTransform BodyPose(const RigidBody::Handle& b, const Transform& t);
    static btTransform ObjectPose(const RigidBody::Handle& b);
    // The collider behind a Bullet object (a compound child by its index).
    static Collider::Handle* ColliderAt(const btCollisionObject* object, int childIndex);

private:
    void Place(Collider::Handle& c);
    void Detach(Collider::Handle& c);
    void Build(RigidBody::Handle& b);
    void RemoveBodyFromWorld(RigidBody::Handle& b);
    void AddObject(Collider::Handle& c);
    void WakeAround(const btCollisionObject& object);
    void UpdateBodyOrder();
};

}  // namespace pa
