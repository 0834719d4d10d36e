#pragma once

#include <optional>

#include "engine/math/Math.h"

namespace pa {
class Collider;
class RigidBody;
class SceneObject;
}  // namespace pa

namespace pa::game {

class DamageReceptor;
class UnitController;

// What a melee hit volume, a projectile or a hook struck, once the filters let it through.
struct HitTarget {
    RigidBody* body = nullptr;
    DamageReceptor* receptor = nullptr;  // none: push only
    // Horizontal part of the unit vector from the attacker to the struck object; not normalised
    // again, so it is shorter than 1 when the target stands higher or lower.
    Vec3 direction{0};
};

// The shared filters of every strike, in order: never the attacker's own hierarchy, only the
// attacker's target layers, and only something with a rigid body at or above the collider.
// None when the contact is to be ignored (also when the attacker is gone).
std::optional<HitTarget> ResolveHit(const Collider& other, const UnitController* attacker);

// Cancels all of the body's motion, then pushes it along `horizontal` and a quarter as much
// upwards, in one mass-dependent impulse.
void PushBody(RigidBody& body, const Vec3& horizontal, float force);

}  // namespace pa::game
