#pragma once

// Bullet's narrow phase for a trigger box against a capsule (a unit's hit box and the units
// around it). Private to the physics layer.

#include <array>
#include <memory>

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btCollisionConfiguration;
class btCollisionDispatcher;

namespace pa {

// Bullet meets a box and a capsule with GJK and a penetration solve, and keeps up to four
// contact points in a manifold. For a trigger only "do they touch" counts, so for a pair with a
// trigger this asks that alone (ConvexTouch, the core-distance test of the queries; no
// penetration solve) and tells the pair's TriggerTracker. The manifold is still made and dropped when Bullet's own
// algorithm would make and drop it, empty: the order of the dispatcher's manifolds, which the
// solver follows, stays as it was. Pairs without a trigger go to Bullet's own algorithm.
class TriggerContactCreateFunc : public btCollisionAlgorithmCreateFunc {
public:
    explicit TriggerContactCreateFunc(btCollisionAlgorithmCreateFunc& bullets) : bullets_(bullets) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;

    // Puts it in front of Bullet's algorithm for both orders of a box and a capsule; the
    // dispatcher uses what this returns for as long as it lives.
    using Installed = std::array<std::unique_ptr<TriggerContactCreateFunc>, 2>;
    static Installed Install(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration);

private:
    btCollisionAlgorithmCreateFunc& bullets_;
};

}  // namespace pa
