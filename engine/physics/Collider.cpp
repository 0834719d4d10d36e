/*
 * Keeps a collider registered with the physics world while it is enabled, and answers questions
 * about its shape. Enabling hands the collider to the world, and disabling, destroying or deleting
 * it takes it out again; the impl pointer in the handle tells whether there is anything to take
 * out. The geometry calls build a fresh ColliderShape from the current fields and transform, so
 * they need no registration.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsImpl.h"
#include "engine/physics/RigidBody.h"

namespace pa {

Collider::Collider() = default;

Collider::~Collider() {
    if (handle_ && handle_->impl) handle_->impl->RemoveCollider(*handle_);
}

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("center", &Collider::center);
    t.Field("friction", &Collider::friction);
    t.Field("bounciness", &Collider::bounciness);
}

// The handle is created once and kept through OnDisable, so enabling again reuses it. Without a
// physics world nothing is registered.
void Collider::OnEnable() {
    PhysicsWorld* physics = PhysicsOf(*this);
    if (!physics) return;
    if (!handle_) handle_ = std::make_unique<Handle>();
    physics->impl().AddCollider(*this);
}

void Collider::OnDisable() {
    if (handle_ && handle_->impl) handle_->impl->RemoveCollider(*handle_);
}

void Collider::OnDestroy() { OnDisable(); }

RigidBody* Collider::attachedRigidBody() const {
    if (handle_ && handle_->impl) {
        // The owner is read only after the flush, so that pending changes are applied first.
        handle_->impl->Flush();
        return handle_->owner ? handle_->owner->self : nullptr;
    }
    // Not taking part in physics now: the same rule, read off the hierarchy.
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (RigidBody* rb = o->GetComponent<RigidBody>(); rb && rb->enabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    // The centre goes through the whole transform, while the shape's dimensions take only the
    // lossy scale.
    return ColliderShape::Of(*this, t.lossyScale()).WorldBounds(t.TransformPoint(center), t.rotation());
}

Vec3 Collider::ClosestPoint(const Vec3& point) const {
    const Transform& t = transform();
    return ColliderShape::Of(*this, t.lossyScale())
        .ClosestPoint(t.TransformPoint(center), t.rotation(), point);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.Inherit<Collider>();
    t.Field("size", &BoxCollider::size).AtLeast(0);
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.Inherit<Collider>();
    t.Field("radius", &SphereCollider::radius).AtLeast(0);
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Inherit<Collider>();
    t.Field("radius", &CapsuleCollider::radius).AtLeast(0);
    t.Field("height", &CapsuleCollider::height).AtLeast(0);
    // No range is set here; ColliderShape::Of clamps the direction to 0..2 before indexing with
    // it.
    t.Field("direction", &CapsuleCollider::direction);
}

PA_REGISTER_COMPONENT(BoxCollider)
PA_REGISTER_COMPONENT(SphereCollider)
PA_REGISTER_COMPONENT(CapsuleCollider)

}  // namespace pa
