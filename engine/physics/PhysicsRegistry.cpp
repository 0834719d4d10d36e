// Registration of bodies and colliders with the Bullet world, and building what they need
// there: where each collider goes (a child shape of its body's compound, or an object of its
// own), the compound of each body, and the bodies themselves.

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsImpl.h"

namespace pa {

namespace {

// Adding a body or collider only files its handle in a list kept in serial order and puts it in a
// queue; Flush does the building later. Flush runs Place on queued colliders, which hands a solid
// one to its nearest body or gives it a Bullet object of its own, and then Build on the bodies
// whose colliders changed. Removal takes effect at once and queues again the colliders that a
// removed body leaves behind. Raw pointers link handles, shapes and Bullet objects, so users must
// go before what they point to. Place and Build also store the chain keys that SyncFromScene
// compares to notice later writes.
constexpr float DefaultFriction = 0.6f;

// Keeps the list sorted and free of duplicates: into serials 1, 4, 7 a handle with serial 5 goes
// before 7, and adding 4 again changes nothing.
template <class H>
void InsertBySerial(std::vector<H*>& list, H* h) {
    auto at = std::lower_bound(list.begin(), list.end(), h,
                               [](const H* a, const H* b) { return a->serial < b->serial; });
    if (at == list.end() || *at != h) list.insert(at, h);
}

template <class H>
void Erase(std::vector<H*>& list, H* h) {
    list.erase(std::remove(list.begin(), list.end(), h), list.end());
}

// Each step can be undone (the multipliers are odd), so two different inputs never give the same
// output, and a change of one bit spreads over the whole word.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Wakes the bodies near an object that appears, disappears or moves: a sleeping body would
// otherwise not notice that its support has gone.
struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The upcast gives null for plain collision objects, so triggers and static colliders in
        // the area are passed over; kinematic bodies are skipped as well.
        if (auto* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject())
            body->activate(true);
        return true;
    }
};

}  // namespace

// With a null stop the walk goes on to the root. When `t` is itself the stop, nothing is mixed in
// and the key is a constant, so a collider on its body's own object never sees that object's
// changes through its key; SyncFromScene handles them in its loop over the bodies.
std::uint64_t ChainKey(const Transform& t, const Transform* stop) {
    std::uint64_t key = 0x9E3779B97F4A7C15ull;
    for (const Transform* x = &t; x && x != stop; x = x->parent()) {
        // The address is mixed in as well as the version, so moving under another parent that
        // happens to have the same version still changes the key.
        key = Mix(key ^ static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(x)));
        key = Mix(key ^ x->version());
    }
    return key;
}

btTransform ColliderWorldPose(const Collider& c) {
    const Transform& t = c.transform();
    return ToBt(t.TransformPoint(c.center), t.rotation());
}

// Works from world positions, so scale is already part of the offset. For an unrotated body at
// (2,0,0) with scale 2 and a collider centre of (0,1,0) on the same object, the centre lies at
// (2,2,0) in the world and the offset is (0,2,0).
btTransform ColliderOffsetIn(const Collider& c, const Transform& body) {
    const Transform& t = c.transform();
    Quat inverse = glm::inverse(body.rotation());
    return ToBt(inverse * (t.TransformPoint(c.center) - body.position()), inverse * t.rotation());
}

BodyFields BodyFields::Of(const RigidBody& b) {
    return {b.mass, b.drag, b.angularDrag, b.useGravity, b.isKinematic, b.freezeRotation};
}

void PhysicsWorld::Impl::AddBody(RigidBody& rb) {
    RigidBody::Handle& h = *rb.handle();
    h.self = &rb;
    h.impl = this;
    // Zero means no serial yet. A handle that is disabled and enabled again keeps its first
    // serial, and with it its place in every sorted list.
    if (!h.serial) h.serial = nextSerial++;
    InsertBySerial(bodies, &h);
    bodyOrderDirty = true;
    QueueRebuild(h);
    // Colliders below that were static or belonged to an ancestor's body now belong here.
    for (Collider* c : rb.object().GetComponentsInChildren<Collider>())
        if (Collider::Handle* ch = c->handle(); ch && ch->impl == this) QueuePlacement(*ch);
}

// Leaves no pointer to this handle in the lists, in its colliders or in other bodies. Its
// colliders go back to the placement queue, where the next Flush finds them another body further
// up or makes them static.
void PhysicsWorld::Impl::RemoveBody(RigidBody::Handle& h) {
    RemoveBodyFromWorld(h);
    for (Collider::Handle* c : h.children) {
        c->placement = Collider::Handle::Placement::None;
        c->owner = nullptr;
        c->childIndex = -1;
        QueuePlacement(*c);
    }
    for (Collider::Handle* c : h.followers) {
        // Done by hand and not through Detach, which would erase from the followers list while
        // this loop walks it. Followers are triggers and hold nothing up, so nobody needs waking.
        world.removeCollisionObject(c->object.get());
        c->object.reset();
        c->placement = Collider::Handle::Placement::None;
        c->owner = nullptr;
        QueuePlacement(*c);
    }
    h.children.clear();
    h.followers.clear();
    h.body.reset();
    h.compound.reset();
    h.retired.clear();
    Erase(bodies, &h);
    Erase(rebuildQueue, &h);
    Erase(bodyOrder, &h);
    // Clears links that would dangle; the dirty flag makes WriteBack look up the new parents
    // before it uses the order.
    for (RigidBody::Handle* b : bodies)
        if (b->parentBody == &h) b->parentBody = nullptr;
    bodyOrderDirty = true;
    h.queued = false;
    h.impl = nullptr;
}

// The owner is looked up only in Flush, so it makes no difference whether a body or its colliders
// are enabled first.
void PhysicsWorld::Impl::AddCollider(Collider& c) {
    Collider::Handle& h = *c.handle();
    h.self = &c;
    h.impl = this;
    if (!h.serial) h.serial = nextSerial++;
    InsertBySerial(colliders, &h);
    QueuePlacement(h);
}

void PhysicsWorld::Impl::RemoveCollider(Collider::Handle& h) {
    // Must come before the shape is released below: a static or trigger object points at it until
    // Detach drops the object. For a child, Detach has already moved the shape to the owner's
    // retired list, and the reset finds nothing.
    Detach(h);
    triggers.Forget(h.serial);
    Erase(colliders, &h);
    Erase(placementQueue, &h);
    h.queued = false;
    h.impl = nullptr;
    h.btShape.reset();
}

void PhysicsWorld::Impl::QueuePlacement(Collider::Handle& c) {
    if (c.queued) return;
    c.queued = true;
    placementQueue.push_back(&c);
}

void PhysicsWorld::Impl::QueueRebuild(RigidBody::Handle& b) {
    if (b.queued) return;
    b.queued = true;
    rebuildQueue.push_back(&b);
}

// Placements come first because Place fills the children lists and queues the owners that Build
// then reads. Sorting by serial makes the order in which things enter Bullet independent of the
// order in which they were queued.
void PhysicsWorld::Impl::Flush() {
    auto bySerial = [](const auto* a, const auto* b) { return a->serial < b->serial; };
    while (!placementQueue.empty() || !rebuildQueue.empty()) {
        // The batch is taken out of the member, so a call made during the loop can queue into it
        // without disturbing the iteration; the outer loop picks up such additions.
        std::vector<Collider::Handle*> places = std::move(placementQueue);
        placementQueue.clear();
        std::sort(places.begin(), places.end(), bySerial);
        for (Collider::Handle* c : places) {
            // Cleared before the call, so that a request made during Place is queued again and not
            // dropped.
            c->queued = false;
            Place(*c);
        }
        std::vector<RigidBody::Handle*> builds = std::move(rebuildQueue);
        rebuildQueue.clear();
        std::sort(builds.begin(), builds.end(), bySerial);
        for (RigidBody::Handle* b : builds) {
            b->queued = false;
            Build(*b);
        }
    }
}

// Starts at the object itself and climbs to the root. Dead bodies and those not registered with
// this world are passed over, so a disabled body does not hide an enabled one above it. The body
// found may still be waiting for Build.
RigidBody::Handle* PhysicsWorld::Impl::NearestBody(const SceneObject& from) const {
    for (const SceneObject* o = &from; o; o = o->parent())
        for (const auto& component : o->components()) {
            if (!component->IsAlive()) continue;
            if (auto* rb = dynamic_cast<RigidBody*>(component.get()))
                if (RigidBody::Handle* h = rb->handle(); h && h->impl == this) return h;
        }
    return nullptr;
}

Collider::Handle* PhysicsWorld::Impl::ColliderAt(const btCollisionObject* object, int childIndex) {
    switch (static_cast<ObjectKind>(object->getUserIndex())) {
    case ObjectKind::Body: {
        const auto* b = static_cast<const RigidBody::Handle*>(object->getUserPointer());
        // Build adds the compound's children in list order, so the index Bullet reports is also
        // the index here. A body using its only collider's shape directly has no compound index,
        // and the fallback returns that collider; with several children an index out of range
        // gives null.
        if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->children.size())
            return b->children[static_cast<size_t>(childIndex)];
        return b->children.size() == 1 ? b->children.front() : nullptr;
    }
    case ObjectKind::Solid:
    case ObjectKind::Trigger:
        return static_cast<Collider::Handle*>(object->getUserPointer());
    case ObjectKind::None:
        break;
    }
    return nullptr;
}

void PhysicsWorld::Impl::Place(Collider::Handle& c) {
    // Runs before the fields are read again, because Detach needs the old ones to know what kind
    // of object it is removing.
    Detach(c);
    Collider& collider = *c.self;
    // Destroyed in this frame, its disable hook still to come: it takes part in nothing.
    if (!collider.IsAlive() || !collider.IsActiveAndEnabled()) return;

    SceneObject& o = collider.object();
    Transform& t = o.transform();
    c.fields = ColliderFields::Of(collider);
    c.scale = t.lossyScale();
    c.shape = ColliderShape::Of(collider, c.scale);
    c.layer = o.layer();
    c.btShape = c.shape.Build();
    c.owner = NearestBody(o);
    // Stops below the owner, so a body that moves with its colliders does not make each of them
    // look changed.
    c.key = ChainKey(t, c.owner ? &c.owner->self->transform() : nullptr);
    if (c.owner) c.offset = ColliderOffsetIn(collider, c.owner->self->transform());

    if (c.owner && !collider.isTrigger) {
        c.placement = Collider::Handle::Placement::Child;
        InsertBySerial(c.owner->children, &c);
        QueueRebuild(*c.owner);
    } else {
        c.placement = Collider::Handle::Placement::Object;
        if (c.owner) {
            InsertBySerial(c.owner->followers, &c);
            // AddObject places the trigger by its transform; this flag makes PoseFollowers set it
            // again from the body's pose.
            c.owner->posePending = true;
        }
        AddObject(c);
    }
}

void PhysicsWorld::Impl::Detach(Collider::Handle& c) {
    using Placement = Collider::Handle::Placement;
    if (c.placement == Placement::Child) {
        Erase(c.owner->children, &c);
        // The compound still points at the shape until the owner is rebuilt.
        c.owner->retired.push_back(std::move(c.btShape));
        QueueRebuild(*c.owner);
    } else if (c.placement == Placement::Object) {
        if (c.owner) Erase(c.owner->followers, &c);
        // The object must still be in the world here: WakeAround does nothing without a broadphase
        // handle, which removal takes away.
        if (!c.fields.isTrigger) WakeAround(*c.object);
        world.removeCollisionObject(c.object.get());
        c.object.reset();
    }
    c.placement = Placement::None;
    c.owner = nullptr;
    c.childIndex = -1;
}

void PhysicsWorld::Impl::AddObject(Collider::Handle& c) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(c.btShape.get());
    o->setWorldTransform(ColliderWorldPose(*c.self));
    o->setUserPointer(&c);
    if (c.fields.isTrigger) {
        // A plain object with no contact response: it must stay awake to see sleeping bodies.
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->setUserIndex(static_cast<int>(ObjectKind::Trigger));
    } else {
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        o->setUserIndex(static_cast<int>(ObjectKind::Solid));
        o->setFriction(c.fields.friction);
        o->setRestitution(c.fields.bounciness);
        // As Bullet's own static bodies: bodies asleep on it are then left alone.
        o->setActivationState(ISLAND_SLEEPING);
    }
    world.addCollisionObject(o.get(), GroupOf(c.layer), MaskOf(c.layer));
    c.object = std::move(o);
    // After the object is added, since the search needs its broadphase handle.
    if (!c.fields.isTrigger) WakeAround(*c.object);
}

// With an unrotated object at (5,0,0) and a shape offset of (0,1,0), the body sits at (5,1,0), and
// ObjectPose brings it back to (5,0,0).
btTransform PhysicsWorld::Impl::BodyPose(const RigidBody::Handle& b, const Transform& t) {
    return ToBt(t.position(), t.rotation()) * b.shapeOffset;
}

btTransform PhysicsWorld::Impl::ObjectPose(const RigidBody::Handle& b) {
    return b.body->getWorldTransform() * b.shapeOffsetInverse;
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(RigidBody::Handle& b) {
    if (!b.body || !b.body->isInWorld()) return;
    WakeAround(*b.body);
    world.removeRigidBody(b.body.get());
}

void PhysicsWorld::Impl::WakeAround(const btCollisionObject& object) {
    if (!object.getBroadphaseHandle()) return;
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    // Resting bodies may be a little apart from their support, so the box grows by 0.05 on each
    // side: an extent of 0 to 1 is searched from -0.05 to 1.05.
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    WakeCallback wake;
    broadphase.aabbTest(min - slack, max + slack, wake);
}

void PhysicsWorld::Impl::Build(RigidBody::Handle& b) {
    RigidBody& rb = *b.self;
    const BodyFields fields = BodyFields::Of(rb);
    // Motion carries over a rebuild (a collider added or removed), not a kinematic switch.
    const bool keepMotion = b.body && !b.applied.isKinematic && !fields.isKinematic;
    btVector3 linear(0, 0, 0), angular(0, 0, 0), force(0, 0, 0), torque(0, 0, 0);
    if (keepMotion) {
        linear = b.body->getLinearVelocity();
        angular = b.body->getAngularVelocity();
        force = b.body->getTotalForce();
        torque = b.body->getTotalTorque();
    }
    RemoveBodyFromWorld(b);
    // The order matters: the body points at the compound or a single shape, and the compound at
    // its child shapes, so the retired shapes are freed last.
    b.body.reset();
    b.compound.reset();
    b.retired.clear();
    // Leaves the handle without a body, which the sync code checks for before it touches one.
    if (!rb.IsAlive() || !rb.IsActiveAndEnabled()) return;

    Transform& t = rb.transform();
    btCollisionShape* shape = nullptr;
    b.group = 0;
    b.mask = 0;
    // The body collides as the union of its colliders' layers. Without colliders both stay 0, and
    // it collides with nothing.
    for (Collider::Handle* c : b.children) {
        b.group |= GroupOf(c->layer);
        b.mask |= MaskOf(c->layer);
    }
    if (b.children.size() == 1) {
        Collider::Handle* only = b.children.front();
        only->childIndex = 0;
        shape = only->btShape.get();
        // Bullet then simulates the body in the collider's frame, so a later move of that collider
        // needs a rebuild.
        b.shapeOffset = only->offset;
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
        for (size_t i = 0; i < b.children.size(); ++i) {
            Collider::Handle* c = b.children[i];
            b.compound->addChildShape(c->offset, c->btShape.get());
            c->childIndex = static_cast<int>(i);
        }
        shape = b.compound.get();
        b.shapeOffset.setIdentity();
    }
    b.shapeOffsetInverse = b.shapeOffset.inverse();

    b.applied = fields;
    b.scale = t.lossyScale();
    b.key = ChainKey(t, nullptr);
    // Bullet takes mass 0 as immovable, which suits a kinematic body; for others a mass of 0
    // becomes 1e-6, so they can still move.
    const float mass = fields.isKinematic ? 0.0f : std::max(fields.mass, MinBodyMass);
    btVector3 inertia(0, 0, 0);
    if (!fields.isKinematic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = BodyPose(b, t);
    info.m_linearDamping = std::clamp(fields.drag, 0.0f, 1.0f);
    info.m_angularDamping = std::clamp(fields.angularDrag, 0.0f, 1.0f);
    info.m_friction = b.children.empty() ? DefaultFriction : b.children.front()->fields.friction;
    info.m_restitution = b.children.empty() ? 0.0f : b.children.front()->fields.bounciness;
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&b);
    body->setUserIndex(static_cast<int>(ObjectKind::Body));
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    if (fields.isKinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
    }
    if (fields.freezeRotation) body->setAngularFactor(0);
    if (!fields.useGravity) {
        // Set before the body is added, because addRigidBody gives the world's gravity to dynamic
        // bodies without this flag.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    if (keepMotion) {
        body->setLinearVelocity(linear);
        body->setAngularVelocity(angular);
        body->applyCentralForce(force);
        body->applyTorque(torque);
    }
    b.body = std::move(body);
    world.addRigidBody(b.body.get(), b.group, b.mask);
    // The key stored above already includes any new parent, so SyncFromScene would not notice the
    // change; the order is therefore computed again.
    bodyOrderDirty = true;
    b.posePending = true;
}

}  // namespace pa
