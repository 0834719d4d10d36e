#pragma once

#include "game/skills/Projectile.h"

namespace pa::game {

// A thrown projectile or a rocket: flies under physics, pushes and damages what its trigger
// touches during the hit window (pushed away from the thrower, not along the flight), and goes
// shortly after its first hit.
class Ballistic : public Projectile {
public:
    static void Describe(TypeBuilder<Ballistic>& t);
    void OnTriggerEntry(Collider& other) override;

private:
    void Hit();
};

}  // namespace pa::game
