#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

class btDispatcher;

namespace pa {

// Which trigger colliders touch which colliders, step by step. After each step it reads the
// touching pairs from Bullet's contact manifolds and returns those that were not touching in
// the step before, ordered by the colliders' registration serials so that delivery is the same
// on every run. Only real contact counts (a point at distance 0 or less): manifolds also hold
// pairs whose bounding boxes merely overlap and points a little apart.
//
// A trigger box and a capsule are not asked of the manifold: TriggerContactAlgorithm notes
// whether they touch while the step runs.
class TriggerTracker {
public:
    // Before each step: what is noted is that step's.
    void BeginStep() { noted_.clear(); }
    void NoteTouch(const Collider::Handle& trigger, const Collider::Handle& other);

    struct Entry {
        Ref<Collider> trigger;
        Ref<Collider> other;
    };

    std::vector<Entry> Update(btDispatcher& dispatcher, const PhysicsWorld::Impl& impl);

    // A collider left the world: its pairs are over, so it enters afresh when it comes back.
    void Forget(std::uint64_t serial);

private:
    struct Pair {
        std::uint64_t trigger, other;
        Collider* triggerCollider;
        Collider* otherCollider;
        friend bool operator<(const Pair& a, const Pair& b) {
            return a.trigger != b.trigger ? a.trigger < b.trigger : a.other < b.other;
        }
        friend bool operator==(const Pair& a, const Pair& b) {
            return a.trigger == b.trigger && a.other == b.other;
        }
    };
    std::vector<std::pair<std::uint64_t, std::uint64_t>> touching_;  // sorted
    std::vector<Pair> scratch_;
    std::vector<Pair> noted_;  // touching pairs noted in this step
};

}  // namespace pa
