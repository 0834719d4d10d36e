#include "game/props/Boundary.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/units/Tally.h"

namespace pa::game {

void Boundary::OnTriggerEntry(Collider& other) {
    // The object that carries the body goes, with everything under it. Static scenery (no body
    // at or above the collider) is left alone.
    RigidBody* body = other.object().GetComponentInParent<RigidBody>();
    if (!body) return;
    Tally(*this, "boundaryRemovals");
    world().Destroy(body->object());
}

PA_REGISTER_COMPONENT(Boundary)

}  // namespace pa::game
