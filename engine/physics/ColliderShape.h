#pragma once

#include <memory>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

class btConvexShape;

namespace pa {

// A collider's shape in world units: its fields with the object's (lossy) scale applied. It is
// placed at the collider's centre with the object's rotation. Private to the physics layer.
struct ColliderShape {
    Collider::Shape kind = Collider::Shape::Box;
    Vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;     // sphere and capsule
    float halfSegment = 0;   // capsule: half the distance between the centres of its end caps
    int axis = 1;            // capsule: 0 = X, 1 = Y, 2 = Z of the object

    static ColliderShape Of(const Collider& collider, const Vec3& lossyScale);

    std::unique_ptr<btConvexShape> Build() const;
    Bounds WorldBounds(const Vec3& center, const Quat& rotation) const;
    // The point of the shape closest to `point`; `point` itself when inside.
    Vec3 ClosestPoint(const Vec3& center, const Quat& rotation, const Vec3& point) const;

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

// The editor fields of a collider, to notice when game code changes them.
struct ColliderFields {
    Collider::Shape kind = Collider::Shape::Box;
    Vec3 center{0};
    Vec3 dims{0};  // box size, or (radius, height, direction)
    bool isTrigger = false;
    float friction = 0;
    float bounciness = 0;

    static ColliderFields Of(const Collider& collider);
    // Fields that decide the shape (and so need it rebuilt when they change).
    bool SameShape(const ColliderFields& o) const {
        return kind == o.kind && center == o.center && dims == o.dims;
    }
    friend bool operator==(const ColliderFields&, const ColliderFields&) = default;
};

}  // namespace pa
