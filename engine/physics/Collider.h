#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace pa {

class RigidBody;

// Base of the box, sphere and capsule colliders. Centre and size are in the object's space,
// scaled by its transform. A disabled collider takes part in nothing. A collider without a
// rigid body on its own object belongs to the nearest ancestor's body, else it is static.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0};
    float friction = 0.6f;
    float bounciness = 0;

    Collider();
    ~Collider() override;

    // The body this collider moves with, if any.
    RigidBody* attachedRigidBody() const;
    // World-aligned bounding box of the collider's shape at its current pose.
    Bounds bounds() const;
    // The point of the world bounding box closest to `point`.
    Vec3 ClosestPointOnBounds(const Vec3& point) const { return bounds().ClosestPoint(point); }
    // The point of the collider's shape closest to `point`; `point` itself when inside.
    Vec3 ClosestPoint(const Vec3& point) const;

    static void Describe(TypeBuilder<Collider>& t);

    // Shape in the object's space before the transform's scale is applied.
    enum class Shape { Box, Sphere, Capsule };
    Shape kind() const { return shape(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Handle;
    Handle* handle() const { return handle_.get(); }

protected:
    virtual Shape shape() const = 0;

private:
    friend class PhysicsWorld;
    std::unique_ptr<Handle> handle_;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1};
    static void Describe(TypeBuilder<BoxCollider>& t);

protected:
    Shape shape() const override { return Shape::Box; }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    static void Describe(TypeBuilder<SphereCollider>& t);

protected:
    Shape shape() const override { return Shape::Sphere; }
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;  // end to end, along `direction`
    int direction = 1;  // 0 = X, 1 = Y, 2 = Z
    static void Describe(TypeBuilder<CapsuleCollider>& t);

protected:
    Shape shape() const override { return Shape::Capsule; }
};

}  // namespace pa
