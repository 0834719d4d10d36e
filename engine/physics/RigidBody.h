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

    // The body's velocity in world units a second; 0 while it is not in a physics world.
    Vec3 velocity() const;
    // Sets it and wakes the body; nothing on a kinematic body or one not in a physics world.
    // Throws std::invalid_argument for a non-finite vector (as do the three below).
    void SetVelocity(const Vec3& v);
    // Its spin, radians a second about each world axis; 0 while it is not in a physics world.
    Vec3 angularVelocity() const;
    // Sets the spin and wakes the body; nothing on a kinematic body or one not in a physics world.
    void SetAngularVelocity(const Vec3& v);
    // Pushes the body at its centre (see ForceMode); a zero force leaves a sleeping body asleep.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // Turns the body about its centre, as AddForce pushes it.
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Whether only its transform moves it.
    bool kinematic() const { return isKinematic; }
    // Hands the body to its transform (true) or to the physics (false), at once.
    void SetKinematic(bool kinematic);
    // Sets the mass (0: static) at once; throws std::invalid_argument for a negative or
    // non-finite one.
    void SetMass(float m);
    // Turns gravity on or off for this body, at once.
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
