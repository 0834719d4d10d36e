#include "engine/physics/PhysicsWorld.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/FieldContext.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsImpl.h"

namespace pa {

namespace {

// Which side of a candidate pair is what, as far as pairing goes.
struct Side {
    const RigidBody::Handle* body = nullptr;  // the body it is part of or follows
    bool trigger = false;
    bool dynamic = false;
};

Side SideOf(const btBroadphaseProxy* proxy) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    switch (static_cast<ObjectKind>(o->getUserIndex())) {
    case ObjectKind::Body: {
        const auto* b = static_cast<const RigidBody::Handle*>(o->getUserPointer());
        return {b, false, !b->applied.isKinematic};
    }
    case ObjectKind::Trigger:
        return {static_cast<const Collider::Handle*>(o->getUserPointer())->owner, true, false};
    case ObjectKind::Solid:
        return {};
    case ObjectKind::None:
        break;
    }
    return {nullptr, false, true};
}

// Pairs worth Bullet's narrow phase: the layer matrix allows them, they are not two parts of
// one body, and something in them can move (static scenery never meets static scenery, and a
// trigger that no body carries sees only what moves).
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
            return false;
        const Side a = SideOf(p0), b = SideOf(p1);
        if (a.body && a.body == b.body) return false;
        if (a.trigger || b.trigger) return a.body || b.body;
        return a.dynamic || b.dynamic;
    }
};

// Friction and bounciness of a contact: the mean of the two colliders' settings, each collider
// its own even inside a compound.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    const Collider::Handle* a = PhysicsWorld::Impl::ColliderAt(w0->getCollisionObject(), index0);
    const Collider::Handle* b = PhysicsWorld::Impl::ColliderAt(w1->getCollisionObject(), index1);
    if (!a || !b) return false;
    point.m_combinedFriction = (a->fields.friction + b->fields.friction) * 0.5f;
    point.m_combinedRestitution = (a->fields.bounciness + b->fields.bounciness) * 0.5f;
    return true;
}

bool Registered(const Collider* c, const PhysicsWorld::Impl* impl) {
    return c && c->IsAlive() && c->handle() && c->handle()->impl == impl;
}

}  // namespace

PhysicsWorld* PhysicsOf(Component& component) {
    if (!component.InWorld()) return nullptr;
    World& world = component.world();
    PhysicsWorld* physics = world.Service<PhysicsWorld>();
    if (!physics)
        world.log().Error(component.type().name() + " on \"" + component.object().name +
                          "\" takes part in nothing: this world has no PhysicsWorld");
    return physics;
}

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o), pairFilter(std::make_unique<PairFilter>()) {
    world.getPairCache()->setOverlapFilterCallback(pairFilter.get());
    triggerContacts = TriggerContactCreateFunc::Install(dispatcher, configuration);
    gContactAddedCallback = &CombineMaterials;
    appliedGravity = owner.gravity;
    world.setGravity(ToBt(appliedGravity));
}

PhysicsWorld::Impl::~Impl() {
    // Components may outlive their world's physics: cut them loose without touching the scene.
    for (Collider::Handle* c : colliders) {
        if (c->object) world.removeCollisionObject(c->object.get());
        c->object.reset();
        c->placement = Collider::Handle::Placement::None;
        c->owner = nullptr;
        c->queued = false;
        c->impl = nullptr;
    }
    for (RigidBody::Handle* b : bodies) {
        if (b->body && b->body->isInWorld()) world.removeRigidBody(b->body.get());
        b->body.reset();
        b->compound.reset();
        b->retired.clear();
        b->children.clear();
        b->followers.clear();
        b->queued = false;
        b->impl = nullptr;
    }
}

PhysicsWorld::PhysicsWorld(LayerTable layers)
    : layers_(std::move(layers)), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(World& world) { return world.RequireService<PhysicsWorld>(); }

LayerTable PhysicsWorld::ReadLayerFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path, "", "cannot open the layer file");
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(path, "", std::string("not valid JSON: ") + e.what());
    }
    return LayerTable::FromJson(json, path);
}

void PhysicsWorld::SyncTransforms() { impl_->SyncFromScene(); }

void PhysicsWorld::FixedStep(World&, float dt) {
    Impl& impl = *impl_;
    impl.SyncFromScene();
    for (RigidBody::Handle* b : impl.bodies) b->activeBeforeStep = b->body && b->body->isActive();
    impl.triggers.BeginStep();
    impl.world.stepSimulation(dt, 0, dt);
    impl.WriteBack();
    // What the step moved; bodies that slept through it keep their triggers where they are.
    for (RigidBody::Handle* b : impl.bodies)
        if (b->body && (b->activeBeforeStep || b->body->isActive())) b->posePending = true;
    impl.PoseFollowers();

    // Entries go to every component of the trigger's object, in component order. A handler
    // may destroy or disable either side; what no longer takes part hears nothing more.
    for (const TriggerTracker::Entry& e : impl.triggers.Update(impl.dispatcher, impl)) {
        if (!Registered(e.trigger.get(), &impl) || !Registered(e.other.get(), &impl)) continue;
        std::vector<Ref<Component>> targets;
        for (const auto& c : e.trigger->object().components())
            if (c->IsAlive()) targets.emplace_back(c.get());
        for (const Ref<Component>& target : targets) {
            if (!Registered(e.trigger.get(), &impl) || !Registered(e.other.get(), &impl)) break;
            if (target) target->OnTriggerEntry(*e.other);
        }
    }
}

size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.size(); }

}  // namespace pa
