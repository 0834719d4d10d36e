#pragma once

#include "engine/core/ObjectTree.h"
#include "engine/core/TypeBuilder.h"
#include "game/units/WaterAttack.h"

namespace pa {
class Collider;
class RigidBody;
}  // namespace pa

namespace pa::game {

// Deadly water: a trigger volume that kills any living damage receptor entering it and throws
// the victim's body up out of it. Optionally a `splash` shows where it went in: a fall into the
// water takes all the health left in one go, and without a splash it reads as a blow from
// nowhere.
class KillerWater : public Component {
public:
    TemplateRef splash;  // optional; cloned where a living receptor goes in

    static constexpr float WaterAttackID = pa::game::WaterAttackID;
    // Upward speed of a thrown body, whatever its mass.
    static constexpr float ThrowSpeed = 25;

    static void Describe(TypeBuilder<KillerWater>& t);
    void OnTriggerEntry(Collider& other) override;

private:
    static RigidBody* FindRigidBody(const Collider& other);
    static void AddJumpyEffect(RigidBody& body);
};

}  // namespace pa::game
