/*
 * Break does its work in one call: it turns the parts into loose bodies, schedules their removal
 * and the prop's, counts the break and spawns the optional explosion. What follows is left to
 * physics and the delayed destroys.
 */
#include "game/props/Breakable.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/units/Tally.h"

namespace pa::game {

void Breakable::Describe(TypeBuilder<Breakable>& t) {
    t.Field("partsMass", &Breakable::partsMass);
    t.Field("fadeOutTime", &Breakable::fadeOutTime);
    t.Field("isBroken", &Breakable::isBroken);
    t.Field("deadExplosion", &Breakable::deadExplosion);
    t.Field("explosionSize", &Breakable::explosionSize);
    t.Operation("Break", &Breakable::Break);
}

void Breakable::Break() {
    World& w = world();
    for (Collider* c : object().GetComponentsInChildren<Collider>()) {
        // A part's collider may be off while the prop stands; it has to be on for the loose part
        // to hit anything.
        c->SetEnabled(true);
        SceneObject& part = c->object();
        RigidBody* body = part.GetComponent<RigidBody>();
        // A part that already has a body keeps it and only takes the new mass.
        if (!body) body = part.AddComponent<RigidBody>();
        body->SetMass(partsMass);
        // Parts lose their colliders one by one and fall through the floor before the prop goes.
        w.Destroy(*c, fadeOutTime * w.random().Range(0.25f, 0.75f));
    }
    // With fadeOutTime 5, part colliders go between 1.25 and 3.75 seconds and the prop at 5.
    w.Destroy(object(), fadeOutTime);
    // The prop's own collider gets no delay, so it does not linger among the falling parts.
    if (Collider* own = GetComponent<Collider>()) w.Destroy(*own);
    isBroken = true;
    Tally(*this, "propsBroken");
    if (deadExplosion) {
        SceneObject& explosion = w.Clone(deadExplosion->root(), &object());
        explosion.transform().SetPosition(transform().position());
    }
}

PA_REGISTER_COMPONENT(Breakable)

}  // namespace pa::game
