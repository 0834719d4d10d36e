/*
 * Keeps a body component's settings in step with its Bullet body, which lives in the handle and
 * belongs to the physics world. Enabling registers the handle; disabling or destroying takes it
 * out again, and a set `impl` marks the time between. Reads of motion go through `Live`, which
 * flushes pending builds first, while velocities, forces and torques go through `Movable`, which
 * also turns kinematic bodies away. Setters of mass, gravity and kinematic state store the field
 * first, then apply it if the body is registered.
 */
#include "engine/physics/RigidBody.h"

#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsImpl.h"
#include "engine/run/Trace.h"
#include "engine/math/Finite.h"

namespace pa {

namespace {

// The Bullet body, built first if it was added or changed since the last step.
btRigidBody* Live(const RigidBody& rb) {
    RigidBody::Handle* h = rb.handle();
    // Unregistered bodies end here, so their velocity reads as zero and pushes do nothing.
    if (!h || !h->impl) return nullptr;
    h->impl->Flush();
    // Fetched only after the flush, since `body` stays null until a flush builds it.
    return h->body.get();
}

// A body that physics moves: neither missing nor kinematic.
btRigidBody* Movable(const RigidBody& rb) {
    btRigidBody* b = Live(rb);
    return b && !b->isKinematicObject() ? b : nullptr;
}

// Exact comparison on purpose: a speed of 0.0001 still counts as motion and wakes the body.
bool IsZero(const Vec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    // `impl` is also cleared when the physics world goes first, so a component that outlives it
    // touches nothing here.
    if (handle_ && handle_->impl) handle_->impl->RemoveBody(*handle_);
}

void RigidBody::Describe(TypeBuilder<RigidBody>& t) {
    t.Field("mass", &RigidBody::mass).AtLeast(0);
    t.Field("drag", &RigidBody::drag);
    t.Field("angularDrag", &RigidBody::angularDrag);
    t.Field("useGravity", &RigidBody::useGravity);
    t.Field("isKinematic", &RigidBody::isKinematic);
    t.Field("freezeRotation", &RigidBody::freezeRotation);
}

void RigidBody::OnEnable() {
    PhysicsWorld* physics = PhysicsOf(*this);
    if (!physics) return;
    for (const auto& c : object().components()) {
        auto* other = dynamic_cast<RigidBody*>(c.get());
        // Only a registered body blocks this one; a disabled second body on the object does not.
        if (other && other != this && other->IsAlive() && other->handle_ && other->handle_->impl) {
            world().log().Warning("a second RigidBody on \"" + object().name +
                                  "\" is ignored: an object has one body");
            return;
        }
    }
    if (!handle_) handle_ = std::make_unique<Handle>();
    physics->impl().AddBody(*this);
}

void RigidBody::OnDisable() {
    if (handle_ && handle_->impl) handle_->impl->RemoveBody(*handle_);
}

void RigidBody::OnDestroy() { OnDisable(); }

void RigidBody::DescribeState(TraceState& state) const { state.Add("velocity", velocity()); }

Vec3 RigidBody::velocity() const {
    btRigidBody* b = Live(*this);
    return b ? FromBt(b->getLinearVelocity()) : Vec3(0);
}

void RigidBody::SetVelocity(const Vec3& v) {
    RequireFinite(v, "RigidBody::SetVelocity");
    btRigidBody* b = Movable(*this);
    if (!b) return;
    b->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body, so a new speed must wake it; stopping one needs no
    // waking.
    if (!IsZero(v)) b->activate(true);
}

Vec3 RigidBody::angularVelocity() const {
    btRigidBody* b = Live(*this);
    return b ? FromBt(b->getAngularVelocity()) : Vec3(0);
}

void RigidBody::SetAngularVelocity(const Vec3& v) {
    RequireFinite(v, "RigidBody::SetAngularVelocity");
    btRigidBody* b = Movable(*this);
    if (!b) return;
    b->setAngularVelocity(ToBt(v));
    if (!IsZero(v)) b->activate(true);
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    RequireFinite(force, "RigidBody::AddForce");
    btRigidBody* b = Movable(*this);
    // A zero force (a unit with no wish to move) leaves a sleeping body asleep.
    if (!b || IsZero(force)) return;
    // An impulse of 6 on a mass of 2 adds 3 to the velocity at once; a force of 6 waits for the
    // step, and over 0.02 s adds 0.06.
    if (mode == ForceMode::Impulse) b->applyCentralImpulse(ToBt(force));
    else b->applyCentralForce(ToBt(force));
    b->activate(true);
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
    RequireFinite(torque, "RigidBody::AddTorque");
    btRigidBody* b = Movable(*this);
    if (!b || IsZero(torque)) return;
    if (mode == ForceMode::Impulse) b->applyTorqueImpulse(ToBt(torque));
    else b->applyTorque(ToBt(torque));
    b->activate(true);
}

void RigidBody::SetKinematic(bool kinematic) {
    isKinematic = kinematic;
    if (handle_ && handle_->impl) {
        // The first flush makes sure there is a built body to change; the second carries out
        // whatever the change queued, before returning.
        handle_->impl->Flush();
        handle_->impl->ApplyBodyFields(*handle_);
        handle_->impl->Flush();
    }
}

void RigidBody::SetMass(float m) {
    // Checked before the assignment, so a rejected mass such as -1 leaves the old one in place.
    if (RequireFinite(m, "RigidBody::SetMass") < 0)
        throw std::invalid_argument("RigidBody::SetMass: " + std::to_string(m) + " is not a mass (0, static, or more)");
    mass = m;
    if (handle_ && handle_->impl) {
        handle_->impl->Flush();
        handle_->impl->ApplyBodyFields(*handle_);
    }
}

void RigidBody::SetUseGravity(bool on) {
    useGravity = on;
    if (handle_ && handle_->impl) {
        handle_->impl->Flush();
        handle_->impl->ApplyBodyFields(*handle_);
    }
}

PA_REGISTER_COMPONENT(RigidBody)

}  // namespace pa
