/*
 * Turns a touched collider into something to push and hurt. ResolveHit filters the contact and
 * returns the body, the receptor and a flattened direction; the caller then hands body and
 * direction to PushBody, as Hitter does, and the receptor to the damage step.
 */
#include "game/units/HitResolution.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/units/DamageReceptor.h"
#include "game/units/IsTargetNotParent.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"

namespace pa::game {

std::optional<HitTarget> ResolveHit(const Collider& other, const UnitController* attacker) {
    if (!attacker) return std::nullopt;
    const SceneObject& struck = other.object();
    if (!IsTargetNotParent(struck, attacker)) return std::nullopt;

    // Two objects at the same spot give no direction; push straight up rather than with NaNs.
    Vec3 offset = struck.transform().position() - attacker->transform().position();
    float length = glm::length(offset);
    Vec3 d = length > 0 ? offset / length : Vec3(0);

    if (!attacker->stats || !attacker->stats->targetLayers.Contains(struck.layer() % LayerCount))
        return std::nullopt;

    HitTarget hit;
    // A struck object with its own body looks for a receptor on itself alone: one on a parent is
    // not found, and the hit only pushes.
    if (RigidBody* own = struck.GetComponent<RigidBody>()) {
        hit.body = own;
        hit.receptor = struck.GetComponent<DamageReceptor>();
    } else {
        const SceneObject* parent = struck.parent();
        hit.body = parent ? parent->GetComponentInParent<RigidBody>() : nullptr;
        if (!hit.body) return std::nullopt;
        hit.receptor = struck.GetComponentInParent<DamageReceptor>();
    }
    // An offset of (3, 4, 0) has length 5 and gives (0.6, 0, 0), so the sideways push is 0.6 of
    // the force.
    hit.direction = Vec3(d.x, 0, d.z);
    return hit;
}

void PushBody(RigidBody& body, const Vec3& horizontal, float force) {
    body.SetVelocity(Vec3(0));
    body.AddForce(horizontal * force + axis::Up * (force * 0.25f), ForceMode::Impulse);
}

}  // namespace pa::game
