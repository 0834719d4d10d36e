#pragma once

#include "engine/core/ObjectTree.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa {
class Collider;
class RigidBody;
}  // namespace pa

namespace pa::game {

class DamageReceptor;
class UnitController;

// A unit's melee hit volume: a trigger that is closed most of the time and opens for a short
// window when the unit attacks or uses a close-range skill. Everything it touches while open is
// pushed away from the unit and damaged once per activation.
class Hitter : public Component {
public:
    Ref<Collider> col;
    Ref<UnitController> unitControl;
    TemplateRef hitEffect;  // optional

    // Closes the window at once, draws a fresh attack ID and opens the window `startTime`
    // seconds later for `duration` seconds. A pending opening is replaced.
    void Activate(float hitDamage, float hitForce, float startTime, float windowLength);

    float Damage() const { return damage; }
    float Force() const { return force; }
    float Duration() const { return duration; }
    float AttackID() const { return attackID; }

    static void Describe(TypeBuilder<Hitter>& t);
    void OnTriggerEntry(Collider& other) override;

private:
    void ColliderActive();
    void Deactivate();
    void ApplyDamage(RigidBody& rbody, DamageReceptor* receptor, const Vec3& normalizedDirecton,
                     const Collider& targetCol);
    void GenerateHitEffect(const Vec3& position);

    float force = 0;
    float damage = 0;
    float duration = 0;
    float attackID = 0;
};

}  // namespace pa::game
