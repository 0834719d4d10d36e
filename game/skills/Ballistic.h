#pragma once

#include "game/skills/Projectile.h"

namespace pa {
class RigidBody;
}

namespace pa::game {

class DamageReceptor;

// A thrown projectile or a rocket: flies under physics, pushes and damages what its trigger
// touches during the hit window (pushed away from the thrower, not along the flight), and goes
// shortly after its first hit.
class Ballistic : public Projectile {
public:
    static void Describe(TypeBuilder<Ballistic>& t);
    void OnTriggerEntry(Collider& other) override;

private:
    void Hit();
    void ApplyDamage(RigidBody& rbody, DamageReceptor* receptor, const Vec3& normalizedDirecton,
                     const Collider& targetCol);
};

}  // namespace pa::game
