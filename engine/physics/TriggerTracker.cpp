/*
 * Turns the touches of one step into entries for the pairs that have just begun to touch.
 * NoteTouch collects pairs during the step; Update then adds those found in the manifolds,
 * compares them with the previous step's list and replaces that list. BeginStep has to run before
 * each step, or old notes would count as touches again.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/physics/PhysicsImpl.h"

namespace pa {

namespace {
ObjectKind KindOf(const btCollisionObject* o) { return static_cast<ObjectKind>(o->getUserIndex()); }
}  // namespace

void TriggerTracker::NoteTouch(const Collider::Handle& trigger, const Collider::Handle& other) {
    noted_.push_back({trigger.serial, other.serial, trigger.self, other.self});
}

std::vector<TriggerTracker::Entry> TriggerTracker::Update(btDispatcher& dispatcher,
                                                          const PhysicsWorld::Impl& impl) {
    scratch_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        const bool aTrigger = KindOf(a) == ObjectKind::Trigger;
        const bool bTrigger = KindOf(b) == ObjectKind::Trigger;
        if (!aTrigger && !bTrigger) continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            if (point.getDistance() > 0) continue;
            Collider::Handle* ca = impl.ColliderAt(a, point.m_index0);
            Collider::Handle* cb = impl.ColliderAt(b, point.m_index1);
            if (!ca || !cb) continue;
            // A compound's broadphase filter is the union of its colliders' layers; the layer
            // table decides for each collider.
            if (!impl.layers().Collide(ca->layer, cb->layer)) continue;
            // Two triggers give a pair in each direction: serials 3 and 7 yield (3, 7) and (7, 3).
            if (aTrigger) scratch_.push_back({ca->serial, cb->serial, ca->self, cb->self});
            if (bTrigger) scratch_.push_back({cb->serial, ca->serial, cb->self, ca->self});
        }
    }
    scratch_.insert(scratch_.end(), noted_.begin(), noted_.end());
    // Sorting brings equal pairs together for unique, so four contact points between the same
    // colliders leave one pair.
    std::sort(scratch_.begin(), scratch_.end());
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());

    std::vector<Entry> entries;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> now;
    now.reserve(scratch_.size());
    // Both lists are sorted, so one forward walk is enough. With (1, 2) and (1, 5) from before and
    // (1, 2), (1, 4) and (1, 5) now, only (1, 4) is an entry.
    auto before = touching_.begin();
    for (const Pair& p : scratch_) {
        std::pair<std::uint64_t, std::uint64_t> key{p.trigger, p.other};
        while (before != touching_.end() && *before < key) ++before;
        if (before == touching_.end() || *before != key)
            entries.push_back({Ref<Collider>(p.triggerCollider), Ref<Collider>(p.otherCollider)});
        now.push_back(key);
    }
    touching_ = std::move(now);
    return entries;
}

void TriggerTracker::Forget(std::uint64_t serial) {
    // Erasing keeps the remaining pairs in order, which the walk in Update relies on.
    std::erase_if(touching_, [serial](const auto& p) { return p.first == serial || p.second == serial; });
}

}  // namespace pa
