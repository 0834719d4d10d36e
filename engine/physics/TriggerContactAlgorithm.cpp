/*
 * Answers only whether a box and a capsule touch when at least one of them is a trigger. Install
 * registers a create function for both shape orders; when Bullet needs an algorithm for such a
 * pair, that function returns a TriggerContact or passes the request on. While the step runs,
 * processCollision reports touches to the TriggerTracker, whose Update picks them up afterwards.
 */
#include "engine/physics/TriggerContactAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "engine/physics/ConvexTouch.h"
#include "engine/physics/PhysicsImpl.h"

namespace pa {

namespace {

bool IsTrigger(const btCollisionObject* o) { return static_cast<ObjectKind>(o->getUserIndex()) == ObjectKind::Trigger; }

// Adds no points to its manifold, so TriggerTracker::Update learns of the touch through NoteTouch
// alone.
class TriggerContact : public btCollisionAlgorithm {
public:
    // A manifold handed in (a compound's, shared by its children) is used and not owned, as
    // Bullet's convex algorithm does.
    explicit TriggerContact(const btCollisionAlgorithmConstructionInfo& info)
        : btCollisionAlgorithm(info), manifold_(info.m_manifold) {}

    ~TriggerContact() override {
        if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo&, btManifoldResult*) override {
        const btCollisionObject* a = body0->getCollisionObject();
        const btCollisionObject* b = body1->getCollisionObject();
        // Made on the first call, as Bullet's convex algorithm makes its own.
        if (!manifold_) {
            manifold_ = m_dispatcher->getNewManifold(a, b);
            ownManifold_ = true;
        }
        // For a part of a compound, m_index is the child being tested, which leads to that child's
        // own collider.
        Collider::Handle* ca = PhysicsWorld::Impl::ColliderAt(a, body0->m_index);
        Collider::Handle* cb = PhysicsWorld::Impl::ColliderAt(b, body1->m_index);
        // A compound passes the broadphase if just one of its colliders may meet the trigger, so
        // the layers are checked again for this collider.
        if (!ca || !cb || !ca->impl || !ca->impl->layers().Collide(ca->layer, cb->layer)) return;
        // The casts hold because Install registers this only for boxes and capsules, and both are
        // convex shapes in Bullet.
        const auto& shape0 = *static_cast<const btConvexShape*>(body0->getCollisionShape());
        const auto& shape1 = *static_cast<const btConvexShape*>(body1->getCollisionShape());
        if (!CoresTouch(shape0, body0->getWorldTransform(), shape1, body1->getWorldTransform())) return;
        TriggerTracker& tracker = ca->impl->triggers;
        // Two triggers can meet, and then each is noted as having the other in it.
        if (IsTrigger(a)) tracker.NoteTouch(*ca, *cb);
        if (IsTrigger(b)) tracker.NoteTouch(*cb, *ca);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // A fraction of 1 means no impact before the end of the motion, so a trigger never cuts
        // short a continuous sweep.
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
    bool ownManifold_ = false;
};

}  // namespace

btCollisionAlgorithm* TriggerContactCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                         const btCollisionObjectWrapper* body0,
                                                                         const btCollisionObjectWrapper* body1) {
    // A trigger is a plain object of its own, never part of a compound, and stays one.
    if (!IsTrigger(body0->getCollisionObject()) && !IsTrigger(body1->getCollisionObject()))
        return bullets_.CreateCollisionAlgorithm(info, body0, body1);
    // Bullet ends an algorithm by running its destructor and handing the memory back to the
    // dispatcher, so the memory has to come from there and not from plain new.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerContact));
    return new (memory) TriggerContact(info);
}

TriggerContactCreateFunc::Installed TriggerContactCreateFunc::Install(btCollisionDispatcher& dispatcher,
                                                                      btCollisionConfiguration& configuration) {
    Installed funcs;
    const int orders[2][2] = {{BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}, {CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE}};
    for (int i = 0; i < 2; ++i) {
        const int t0 = orders[i][0], t1 = orders[i][1];
        // The configuration still returns Bullet's own function after the dispatcher's table has
        // changed. It is kept by reference, so the configuration must outlive the returned
        // objects.
        funcs[static_cast<size_t>(i)] =
            std::make_unique<TriggerContactCreateFunc>(*configuration.getCollisionAlgorithmCreateFunc(t0, t1));
        dispatcher.registerCollisionCreateFunc(t0, t1, funcs[static_cast<size_t>(i)].get());
    }
    return funcs;
}

}  // namespace pa
