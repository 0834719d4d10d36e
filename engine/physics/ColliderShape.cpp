/*
 * Turns a collider's fields and scale into world-unit dimensions, and works from those alone
 * afterwards. Of does the scaling and keeps sizes above zero; Build, WorldBounds and ClosestPoint
 * rely on that and take the pose separately, so one shape serves at any position and rotation.
 * ColliderFields is a plain snapshot of the unscaled fields, for comparing with a later one.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/BulletMath.h"

namespace pa {

namespace {
// Degenerate shapes (zero size or scale) are kept tiny but valid: Bullet cannot handle zero.
constexpr float MinExtent = 1e-4f;
// Upper limit of a box's margin; Build lowers it for thin boxes.
constexpr float BoxMargin = 0.04f;

Vec3 AxisVector(int axis) {
    Vec3 v(0);
    v[axis] = 1;
    return v;
}
}  // namespace

ColliderShape ColliderShape::Of(const Collider& collider, const Vec3& lossyScale) {
    ColliderShape s;
    s.kind = collider.kind();
    // A mirrored object has negative scale, but its collider has the same size as the unmirrored
    // one.
    Vec3 scale = glm::abs(lossyScale);
    switch (s.kind) {
    case Collider::Shape::Box: {
        const auto& box = static_cast<const BoxCollider&>(collider);
        s.halfExtents = glm::max(glm::abs(box.size) * scale * 0.5f, Vec3(MinExtent));
        break;
    }
    case Collider::Shape::Sphere: {
        const auto& sphere = static_cast<const SphereCollider&>(collider);
        // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) becomes
        // 1.5.
        float m = std::max({scale.x, scale.y, scale.z});
        s.radius = std::max(std::abs(sphere.radius) * m, MinExtent);
        break;
    }
    case Collider::Shape::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        s.axis = std::clamp(capsule.direction, 0, 2);
        // The two axes across the capsule, found by wrapping around: for axis 1 they are 2 and 0.
        float across = std::max(scale[(s.axis + 1) % 3], scale[(s.axis + 2) % 3]);
        s.radius = std::max(std::abs(capsule.radius) * across, MinExtent);
        float length = std::abs(capsule.height) * scale[s.axis];
        // Height counts the caps, so they come off: height 2 and radius 0.5 leave 0.5. A height
        // below the diameter gives 0, which makes the capsule a sphere.
        s.halfSegment = std::max(0.0f, length * 0.5f - s.radius);
        break;
    }
    }
    return s;
}

std::unique_ptr<btConvexShape> ColliderShape::Build() const {
    switch (kind) {
    case Collider::Shape::Box: {
        auto box = std::make_unique<btBoxShape>(ToBt(halfExtents));
        // The margin lies inside the box; it must not exceed the box itself.
        float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
        // A smallest half extent of 0.05 gives a margin of 0.025 instead of 0.04.
        box->setMargin(std::min(BoxMargin, smallest * 0.5f));
        return box;
    }
    case Collider::Shape::Sphere:
        return std::make_unique<btSphereShape>(radius);
    case Collider::Shape::Capsule:
        // Bullet's capsule height runs between the cap centres, without the caps, hence twice
        // halfSegment.
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, 2 * halfSegment);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, 2 * halfSegment);
        return std::make_unique<btCapsuleShape>(radius, 2 * halfSegment);
    }
    return nullptr;
}

Bounds ColliderShape::WorldBounds(const Vec3& center, const Quat& rotation) const {
    switch (kind) {
    case Collider::Shape::Box: {
        glm::mat3 r = glm::mat3_cast(rotation);
        Vec3 e(0);
        // Each column is a box axis in world space, and the absolute values add up its reach. A
        // unit half-extent cube turned 45 degrees about Y reaches about 1.41 along X and Z.
        for (int col = 0; col < 3; ++col) e += glm::abs(r[col]) * halfExtents[col];
        return {center, e};
    }
    case Collider::Shape::Sphere:
        return {center, Vec3(radius)};
    case Collider::Shape::Capsule: {
        Vec3 along = rotation * AxisVector(axis);
        return {center, glm::abs(along) * halfSegment + Vec3(radius)};
    }
    }
    return {center, Vec3(0)};
}

Vec3 ColliderShape::ClosestPoint(const Vec3& center, const Quat& rotation, const Vec3& point) const {
    switch (kind) {
    case Collider::Shape::Box: {
        Vec3 local = glm::inverse(rotation) * (point - center);
        Vec3 clamped = glm::clamp(local, -halfExtents, halfExtents);
        // Clamping leaves an inside point untouched, so exact comparison works, and returning the
        // original avoids rounding from the trip through local space.
        if (clamped == local) return point;
        return center + rotation * clamped;
    }
    case Collider::Shape::Sphere:
    case Collider::Shape::Capsule: {
        // Sphere and capsule share one rule: find the nearest core point, then go out by the
        // radius. A sphere's core is its centre.
        Vec3 core = center;
        if (kind == Collider::Shape::Capsule && halfSegment > 0) {
            Vec3 along = rotation * AxisVector(axis);
            float t = std::clamp(glm::dot(point - center, along), -halfSegment, halfSegment);
            core = center + along * t;
        }
        Vec3 d = point - core;
        float distance = glm::length(d);
        if (distance <= radius) return point;
        // Distance exceeds the radius here, so it is not zero. With radius 1 and a point 4 away, d
        // is scaled by 0.25.
        return core + d * (radius / distance);
    }
    }
    return point;
}

// The transform's scale is not recorded, so comparing two snapshots does not reveal a scale
// change.
ColliderFields ColliderFields::Of(const Collider& collider) {
    ColliderFields f;
    f.kind = collider.kind();
    f.center = collider.center;
    f.isTrigger = collider.isTrigger;
    f.friction = collider.friction;
    f.bounciness = collider.bounciness;
    switch (f.kind) {
    case Collider::Shape::Box:
        f.dims = static_cast<const BoxCollider&>(collider).size;
        break;
    case Collider::Shape::Sphere:
        f.dims = Vec3(static_cast<const SphereCollider&>(collider).radius, 0, 0);
        break;
    case Collider::Shape::Capsule: {
        const auto& c = static_cast<const CapsuleCollider&>(collider);
        // The direction is stored unclamped, as a float, to share the vector with the radius and
        // height.
        f.dims = Vec3(c.radius, c.height, static_cast<float>(c.direction));
        break;
    }
    }
    return f;
}

}  // namespace pa
