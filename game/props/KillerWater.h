#pragma once

#include "engine/core/TypeBuilder.h"
#include "game/units/WaterAttack.h"

namespace pa {
class Collider;
class RigidBody;
}  // namespace pa

namespace pa::game {

// Deadly water: a trigger volume that kills any living damage receptor entering it and throws
// the victim's body up out of it.
class KillerWater : public Component {
public:
    static constexpr float WaterAttackID = pa::game::WaterAttackID;
    // Upward speed of a thrown body, whatever its mass.
    static constexpr float ThrowSpeed = 25;

    void OnTriggerEntry(Collider& other) override;

private:
    static RigidBody* FindRigidBody(const Collider& other);
    static void AddJumpyEffect(RigidBody& body);
};

}  // namespace pa::game
