#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/LayerTable.h"
#include "engine/core/WorldService.h"
#include "engine/math/Math.h"

namespace pa {

class Collider;
class RigidBody;
class World;

enum class QueryTriggers { Collide, Ignore };

// The physics of a world, on Bullet: fixed steps, trigger entries, overlap queries.
class PhysicsWorld : public WorldService {
public:
    explicit PhysicsWorld(LayerTable layers);
    ~PhysicsWorld() override;

    static PhysicsWorld& Of(World& world);

    // Reads a layer file such as assets/layers.json; throws ContentError naming the file and
    // the problem (missing file, bad JSON, unknown layer...).
    static LayerTable ReadLayerFile(const std::string& path);

    const LayerTable& layers() const { return layers_; }
    Vec3 gravity{0, -9.81f, 0};

    // Colliders (triggers included unless ignored) overlapping a sphere or a world-aligned box,
    // on the layers of `mask`, in a deterministic order.
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, LayerMask mask,
                                      QueryTriggers triggers = QueryTriggers::Collide);

    void FixedStep(World& world, float dt) override;

    // Hands transforms written since the last step to Bullet now. Steps do this themselves;
    // queries see bodies where the last step left them, so call this first when a query must
    // see an object that game code has just moved.
    void SyncTransforms();

    // Counts, for tests and soak runs.
    size_t BodyCount() const;
    size_t ColliderCount() const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    LayerTable layers_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pa
