// Overlap queries. They run every frame for every unit (its ground check, its AI's search for a
// target), so they stay away from Bullet's contact test, which solves a penetration depth for
// each candidate and builds a manifold only to be asked "does it touch": here the broadphase
// finds the candidates, and the distance between the shapes' cores answers for each
// (engine/physics/ConvexTouch.cpp: in closed form where it can, by GJK otherwise).
//
// The answer is the contact test's: what it reports at a distance of zero or less, these find
// (tests/game/units/GroundCheckAgreementTest.cpp holds them to it over every shipped level).

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ConvexTouch.h"
#include "engine/physics/PhysicsImpl.h"

namespace pa {

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bullet's contact test meets a pair with one of two algorithms: a collider of a compound (a
// body of several colliders) with its ordinary contact algorithm, where two boxes meet through
// its box-box test (faces, edges and corners; the margin lies inside each box); anything else
// with its convex closest-points test: the cores (a sphere's centre, a capsule's segment, a box
// shrunk by its margin) within the sum of the two margins. Each is asked the same way here.
class AnyContact : public btDiscreteCollisionDetectorInterface::Result {
public:
    bool found = false;
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (depth <= 0) found = true;
    }
};

bool BoxesTouch(const btBoxShape& a, const btTransform& at, const btBoxShape& b, const btTransform& bt) {
    btBoxBoxDetector detector(&a, &b);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = at;
    input.m_transformB = bt;
    AnyContact contact;
    detector.getClosestPoints(input, contact, nullptr);
    return contact.found;
}

bool Touch(const btConvexShape& probe, const btTransform& at, const btConvexShape& other, const btTransform& pose,
           bool compoundChild) {
    if (compoundChild && probe.getShapeType() == BOX_SHAPE_PROXYTYPE && other.getShapeType() == BOX_SHAPE_PROXYTYPE)
        return BoxesTouch(static_cast<const btBoxShape&>(other), pose, static_cast<const btBoxShape&>(probe), at);
    return CoresTouch(probe, at, other, pose);
}

// The probe and what it may find; `visit` is called with each collider it touches, until it
// returns false.
template <class Visit>
class Query : public btBroadphaseAabbCallback {
public:
    Query(const btConvexShape& probe, const Vec3& center, LayerMask mask, QueryTriggers triggers, Visit visit)
        : probe_(probe), pose_(ToBt(center, IdentityRotation)), mask_(mask), triggers_(triggers), visit_(visit) {
        probe.getAabb(pose_, min_, max_);
    }

    void Run(btBroadphaseInterface& broadphase) { broadphase.aabbTest(min_, max_, *this); }

    // For a yes-or-no answer: the tree of objects that have not moved lately (the ground, the
    // scenery) first, and the tree of moving ones only when that found nothing. A unit on the
    // ground then never walks the crowd around its feet.
    void RunStillFirst(btDbvtBroadphase& broadphase) {
        struct Leaves : btDbvt::ICollide {
            Query& query;
            explicit Leaves(Query& q) : query(q) {}
            void Process(const btDbvtNode* leaf) override { query.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
        } leaves(*this);
        const btDbvtVolume bounds = btDbvtVolume::FromMM(min_, max_);
        btDbvt& still = broadphase.m_sets[1];
        btDbvt& moving = broadphase.m_sets[0];
        still.collideTV(still.m_root, bounds, leaves);
        if (!done_) moving.collideTV(moving.m_root, bounds, leaves);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (done_) return false;
        if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask_.bits) == 0) return true;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto kind = static_cast<ObjectKind>(o->getUserIndex());
        if (kind == ObjectKind::None) return true;
        if (triggers_ == QueryTriggers::Ignore && kind == ObjectKind::Trigger) return true;

        const btCollisionShape* shape = o->getCollisionShape();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes() && !done_; ++i) {
                const btCollisionShape* child = compound->getChildShape(i);
                if (!child->isConvex()) continue;
                const btTransform pose = o->getWorldTransform() * compound->getChildTransform(i);
                btVector3 min, max;
                child->getAabb(pose, min, max);
                if (!TestAabbAgainstAabb2(min, max, min_, max_)) continue;
                Offer(PhysicsWorld::Impl::ColliderAt(o, i), static_cast<const btConvexShape&>(*child), pose, true);
            }
        } else if (shape->isConvex()) {
            Offer(PhysicsWorld::Impl::ColliderAt(o, -1), static_cast<const btConvexShape&>(*shape),
                  o->getWorldTransform(), false);
        }
        return !done_;
    }

private:
    void Offer(Collider::Handle* c, const btConvexShape& shape, const btTransform& pose, bool compoundChild) {
        if (!c || !mask_.Contains(c->layer)) return;
        if (Touch(probe_, pose_, shape, pose, compoundChild)) done_ = !visit_(*c);
    }

    const btConvexShape& probe_;
    btTransform pose_;
    LayerMask mask_;
    QueryTriggers triggers_;
    btVector3 min_, max_;
    Visit visit_;
    bool done_ = false;
};

std::vector<Collider*> All(PhysicsWorld::Impl& impl, const btConvexShape& shape, const Vec3& center,
                           LayerMask mask, QueryTriggers triggers) {
    impl.Flush();
    std::vector<Collider::Handle*> found;
    Query(shape, center, mask, triggers, [&](Collider::Handle& c) {
        found.push_back(&c);
        return true;
    }).Run(impl.broadphase);
    std::sort(found.begin(), found.end(),
              [](const Collider::Handle* a, const Collider::Handle* b) { return a->serial < b->serial; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (Collider::Handle* c : found) out.push_back(c->self);
    return out;
}

bool Any(PhysicsWorld::Impl& impl, const btConvexShape& shape, const Vec3& center, LayerMask mask,
         QueryTriggers triggers) {
    impl.Flush();
    bool any = false;
    Query(shape, center, mask, triggers, [&](Collider::Handle&) {
        any = true;
        return false;
    }).RunStillFirst(impl.broadphase);
    return any;
}

// The probes, as Bullet shapes; the box keeps its margin inside itself, as colliders' boxes do.
struct SphereProbe {
    btSphereShape shape;
    explicit SphereProbe(float radius) : shape(std::max(radius, 1e-4f)) {}
};

struct BoxProbe {
    btBoxShape shape;
    explicit BoxProbe(const Vec3& halfExtents) : shape(ToBt(glm::max(glm::abs(halfExtents), Vec3(1e-4f)))) {
        const Vec3 half = glm::max(glm::abs(halfExtents), Vec3(1e-4f));
        shape.setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    }
};

bool ValidSphere(const Vec3& center, float radius) { return Finite(center) && std::isfinite(radius) && radius >= 0; }
bool ValidBox(const Vec3& center, const Vec3& halfExtents) { return Finite(center) && Finite(halfExtents); }

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    if (!ValidSphere(center, radius)) return {};
    SphereProbe probe(radius);
    return All(*impl_, probe.shape, center, mask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, LayerMask mask,
                                                QueryTriggers triggers) {
    if (!ValidBox(center, halfExtents)) return {};
    BoxProbe probe(halfExtents);
    return All(*impl_, probe.shape, center, mask, triggers);
}

bool PhysicsWorld::AnyInSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers) {
    if (!ValidSphere(center, radius)) return false;
    SphereProbe probe(radius);
    return Any(*impl_, probe.shape, center, mask, triggers);
}

bool PhysicsWorld::AnyInBox(const Vec3& center, const Vec3& halfExtents, LayerMask mask, QueryTriggers triggers) {
    if (!ValidBox(center, halfExtents)) return false;
    BoxProbe probe(halfExtents);
    return Any(*impl_, probe.shape, center, mask, triggers);
}

}  // namespace pa
