#pragma once

#include "engine/core/LayerMask.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

// A unit's numbers and its live movement state. Other components read and write it; it has no
// behaviour of its own.
class UnitStats : public Component {
public:
    float damage = 10;
    float force = 10;
    float acceleration = 20;
    // Cap at 100 %, measured as |vx| + |vz|.
    float maxSpeed = 20;
    // Written by every move command; never reset, so the last cap outlives the wish.
    float curMaxSpeed = 0;
    float jumpForce = 10;
    // Also the length of the melee hit window.
    float attackCooldown = 0.25f;
    bool isDead = false;
    bool attackReady = true;
    // The colliders go at half this time, the whole unit at the full time.
    float fadeOutTime = 5;
    float forwardMove = 0;
    float sideMove = 0;
    bool onGround = false;
    // What this unit's attacks, projectiles and hooks may hit.
    LayerMask targetLayers;

    static void Describe(TypeBuilder<UnitStats>& t);
};

}  // namespace pa::game
