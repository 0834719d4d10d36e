#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

class Breakable;
class ImpactSoundController;
class UnitController;

// The health of anything that can be hurt. Every blow comes with an attack ID, and an ID is
// taken once only: an attack that touches a target with several colliders, or several times
// in one window, hurts it once. Every accepted blow shows: the shake, the hit sound, a
// HitFlash on the same object, and a unit's "hit" animation trigger.
class DamageReceptor : public Component {
public:
    float maxDurability = 100;
    // Has no lower bound: the killing blow and later hits take it below 0.
    float durability = 100;
    bool isShaking = true;
    Ref<Breakable> objectController;          // optional; broken on death
    Ref<UnitController> unitControl;          // optional; told of death
    Ref<ImpactSoundController> impactSounds;  // optional
    bool isDead = false;
    // The start-up replaces the first two by empty events, so listeners subscribe after it.
    Event deadEvent;
    Event damagedEvent;
    Event healEvent;
    bool waterProof = false;  // no rule reads it

    // False, with nothing changed, for an ID that is still held.
    bool TakeDamage(float damage, float ID);
    // Raises durability, capped at maxDurability; a dead receptor stays dead.
    void Heal(float healAmount);
    void Dead();

    // Working state, for the HUD's and the tests' eyes.
    const std::vector<float>& AttackIDs() const { return attackIDs; }
    Vec3 ShakeOffset() const { return shakeMovement; }
    int ShakeTicksLeft() const { return shakeCounter; }

    static void Describe(TypeBuilder<DamageReceptor>& t);
    void OnStart() override;
    void DescribeState(TraceState& state) const override;

private:
    void Damaged(float damage, float ID);
    void ShowHit();
    void ClearAttackID();
    void Shake();

    Vec3 shakeMovement{0};
    int shakeCounter = 0;
    std::vector<float> attackIDs;  // oldest first
    float lastDamage = 0;
};

}  // namespace pa::game
