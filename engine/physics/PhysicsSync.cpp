// Keeping transforms and bodies in step: game code writes transforms (and fields and layers),
// which reach Bullet before each step; after the step, bodies write their poses back.

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsImpl.h"

namespace pa {

namespace {

// Carries state both ways around a physics step. Before it, SyncFromScene flushes pending builds,
// compares each body and collider with the fields and chain keys last applied, and passes on the
// differences, directly where Bullet allows it and otherwise through the placement and rebuild
// queues, which a second flush empties. After it, WriteBack sets the transforms from the bodies,
// parents first, and stores the new keys so that these writes are not taken for game code's.
// Depth, counted here as the number of ancestors, gives that order.
int DepthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

void PhysicsWorld::Impl::ApplyBodyFields(RigidBody::Handle& b) {
    const BodyFields f = BodyFields::Of(*b.self);
    if (!b.body || f == b.applied) return;
    // Returns without updating `applied`: Build needs the old kind to decide whether the velocity
    // carries over.
    if (f.isKinematic != b.applied.isKinematic) {
        // Bullet needs the body out of the world to change its kind; a rebuild does it all.
        QueueRebuild(b);
        return;
    }
    btRigidBody& body = *b.body;
    // Inertia depends on mass, so both are set together. A kinematic body keeps its Bullet mass of
    // 0, and Build reads the new mass if it later turns dynamic.
    if (f.mass != b.applied.mass && !f.isKinematic) {
        const float mass = std::max(f.mass, MinBodyMass);
        btVector3 inertia(0, 0, 0);
        body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
        body.activate(true);
    }
    // Bullet's damping is a fraction from 0 to 1, so a drag of 3 acts as 1.
    if (f.drag != b.applied.drag || f.angularDrag != b.applied.angularDrag)
        body.setDamping(std::clamp(f.drag, 0.0f, 1.0f), std::clamp(f.angularDrag, 0.0f, 1.0f));
    if (f.freezeRotation != b.applied.freezeRotation) {
        body.setAngularFactor(f.freezeRotation ? 0.0f : 1.0f);
        // The factor only stops new torque from acting; spin the body already has must be cleared.
        if (f.freezeRotation) body.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (f.useGravity != b.applied.useGravity) {
        if (f.useGravity) {
            // The flag decides whether later changes of the world's gravity reach the body, while
            // setGravity changes the value it uses now; both are needed.
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(world.getGravity());
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        body.activate(true);
    }
    b.applied = f;
}

void PhysicsWorld::Impl::SyncFromScene() {
    // Builds new arrivals first, so the loops below compare against settings and keys that have
    // been applied.
    Flush();
    if (owner.gravity != appliedGravity) {
        appliedGravity = owner.gravity;
        world.setGravity(ToBt(appliedGravity));
        // Bullet hands the new gravity only to awake bodies.
        for (RigidBody::Handle* b : bodies)
            if (b->body && b->applied.useGravity && !b->applied.isKinematic) {
                b->body->setGravity(world.getGravity());
                b->body->activate(true);
            }
    }

    for (RigidBody::Handle* b : bodies) {
        if (!b->body) continue;
        RigidBody& rb = *b->self;
        ApplyBodyFields(*b);
        Transform& t = rb.transform();
        const std::uint64_t key = ChainKey(t, nullptr);
        // Build and WriteBack store the key after using or writing the transform, so a difference
        // here means a write since then.
        if (key == b->key) continue;
        b->key = key;
        // Moved, turned, rescaled, re-parented or put on another layer by game code.
        if (t.parent() || b->parentBody) {
            RigidBody::Handle* parent = t.parent() ? NearestBody(t.parent()->object()) : nullptr;
            if (parent != b->parentBody || DepthOf(t) != b->depth) bodyOrderDirty = true;
        }
        const Vec3 scale = t.lossyScale();
        const int layer = rb.object().layer();
        // A collider's own key stops below the body's object, so a new scale there or above it, or
        // a new layer on that object, has to be caught here for children and followers alike.
        for (Collider::Handle* c : b->children)
            if (scale != b->scale || (&c->self->object() == &rb.object() && c->layer != layer))
                QueuePlacement(*c);
        for (Collider::Handle* c : b->followers)
            if (scale != b->scale || (&c->self->object() == &rb.object() && c->layer != layer))
                QueuePlacement(*c);
        b->scale = scale;
        b->posePending = true;
        const btTransform pose = BodyPose(*b, t);
        b->body->setWorldTransform(pose);
        // A teleport, not a motion: a kinematic body gets no velocity out of it.
        b->body->setInterpolationWorldTransform(pose);
        b->body->activate(true);
        // Updates the broadphase box at once, so searches such as WakeAround find the body at its
        // new place.
        world.updateSingleAabb(b->body.get());
    }

    for (Collider::Handle* c : colliders) {
        if (c->placement == Collider::Handle::Placement::None) continue;
        Collider& collider = *c->self;
        const ColliderFields fields = ColliderFields::Of(collider);
        if (fields != c->fields) {
            // A new shape or a switch between solid and trigger needs the collider placed again;
            // its stored fields stay old until then, as Detach relies on them.
            if (!fields.SameShape(c->fields) || fields.isTrigger != c->fields.isTrigger) {
                QueuePlacement(*c);
                continue;
            }
            // Friction and bounciness only: contacts read them from here.
            c->fields = fields;
            // Only colliders with a Bullet object of their own have one to update; children of a
            // body do not.
            if (c->object) {
                c->object->setFriction(fields.friction);
                c->object->setRestitution(fields.bounciness);
            }
        }
        const Transform& t = collider.transform();
        const Transform* stop = c->owner ? &c->owner->self->transform() : nullptr;
        const std::uint64_t key = ChainKey(t, stop);
        if (key == c->key) continue;
        // A new owner, scale or layer changes the shape, the filter or the place it belongs to, so
        // it is placed again; what remains is a plain move, handled below.
        if (NearestBody(collider.object()) != c->owner || t.lossyScale() != c->scale ||
            collider.object().layer() != c->layer) {
            QueuePlacement(*c);
            continue;
        }
        c->key = key;
        if (c->owner) {
            c->offset = ColliderOffsetIn(collider, c->owner->self->transform());
            RigidBody::Handle& body = *c->owner;
            body.posePending = true;
            if (c->placement == Collider::Handle::Placement::Child && body.body) {
                // In a compound only this child's transform changes, and the body stays as it is.
                if (body.compound && c->childIndex >= 0) {
                    body.compound->updateChildTransform(c->childIndex, c->offset);
                    body.body->activate(true);
                    world.updateSingleAabb(body.body.get());
                } else {
                    QueueRebuild(body);  // the body's frame sits on this collider
                }
            }
        } else {
            // Called on both sides of the move: first for bodies that rested on the old place,
            // then for those near the new one.
            WakeAround(*c->object);
            c->object->setWorldTransform(ColliderWorldPose(collider));
            world.updateSingleAabb(c->object.get());
            WakeAround(*c->object);
        }
    }
    // Builds what the loops queued, before the followers are posed, so that they take the pose of
    // the rebuilt bodies.
    Flush();
    PoseFollowers();
}

void PhysicsWorld::Impl::PoseFollowers() {
    for (RigidBody::Handle* b : bodies) {
        // A body not built yet keeps its flag, and its triggers are posed once it exists.
        if (!b->posePending || !b->body) continue;
        b->posePending = false;
        if (b->followers.empty()) continue;
        const btTransform pose = ObjectPose(*b);
        for (Collider::Handle* f : b->followers) {
            if (!f->object) continue;
            // The offset is relative to the object, not to Bullet's body frame: with an unrotated
            // object at (0,3,0) and an offset of (1,0,0), the trigger goes to (1,3,0).
            f->object->setWorldTransform(pose * f->offset);
            world.updateSingleAabb(f->object.get());
        }
    }
}

void PhysicsWorld::Impl::UpdateBodyOrder() {
    for (RigidBody::Handle* b : bodies) {
        const Transform& t = b->self->transform();
        b->depth = DepthOf(t);
        b->parentBody = t.parent() ? NearestBody(t.parent()->object()) : nullptr;
    }
    bodyOrder = bodies;
    // `bodies` is in serial order and the sort is stable, so bodies of equal depth stay in serial
    // order and the result is the same on each run.
    std::stable_sort(bodyOrder.begin(), bodyOrder.end(),
                     [](const RigidBody::Handle* a, const RigidBody::Handle* b) {
                         return a->depth < b->depth;
                     });
    bodyOrderDirty = false;
}

void PhysicsWorld::Impl::WriteBack() {
    if (bodyOrderDirty) UpdateBodyOrder();
    for (RigidBody::Handle* b : bodyOrder) {
        // Reset before any skip, so that a kinematic or sleeping parent does not show its children
        // a flag from an earlier step.
        b->written = false;
        if (!b->body || b->applied.isKinematic) continue;
        // A child body whose parent moved must be put back where physics has it.
        const bool parentMoved = b->parentBody && b->parentBody->written;
        // A body that fell asleep during this step was active before it, so its final pose is
        // still written. One asleep throughout is skipped, unless its parent's write has just
        // carried its transform along.
        if (!b->activeBeforeStep && !b->body->isActive() && !parentMoved) continue;
        const btTransform pose = ObjectPose(*b);
        Transform& t = b->self->transform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Taken after the write, which changes the version; otherwise the next sync would treat it
        // as a teleport and wake the body.
        b->key = ChainKey(t, nullptr);
        b->written = true;
    }
}

}  // namespace pa
