#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"

namespace pa {

enum class ForceMode {
    Force,    // continuous and mass-dependent: accumulates until the next fixed step
    Impulse,  // instantaneous and mass-dependent: velocity changes by vector / mass at once
};

class PhysicsWorld;

// A body moved by the physics engine. Colliders on its object and on descendants without a
// body of their own make up its shape.
class RigidBody : public Component {
public:
    float mass = 1;
    float drag = 0;           // linear damping: v *= (1 - drag)^t
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  // moved only by its transform; use SetKinematic during play
    bool freezeRotation = false;  // units stay upright

    RigidBody();
    ~RigidBody() override;

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& v);
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    bool kinematic() const { return isKinematic; }
    void SetKinematic(bool kinematic);
    void SetMass(float m);
    void SetUseGravity(bool on);

    static void Describe(TypeBuilder<RigidBody>& t);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DescribeState(TraceState& state) const override;

    // The physics layer's own data for this body.
    struct Handle;
    Handle* handle() const { return handle_.get(); }

private:
    friend class PhysicsWorld;
    std::unique_ptr<Handle> handle_;
};

}  // namespace pa
