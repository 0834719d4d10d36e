#pragma once

#include "engine/core/ObjectTree.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa {
class Collider;
}

namespace pa::game {

class UnitController;

// What thrown projectiles, rockets and hooks share: arming with the skill's numbers and an
// attack ID of their own, a hit window on the trigger volume, self-destruction after a
// lifetime, and hit effects placed relative to the projectile.
class Projectile : public Component {
public:
    float lifetime = 3;  // from its start-up, unless a hit shortens it
    Ref<Collider> trig;  // contacts are hits; enabled only during the window
    Ref<Collider> col;   // the solid collider
    Ref<UnitController> unitControl;  // the thrower, set by the launching skill
    TemplateRef hitEffect;            // optional

    // The window opens `startTime` seconds later and stays open `windowLength` seconds. Earlier
    // calls are not cancelled and `trig` is left as the template has it until then.
    void Activate(float hitDamage, float hitForce, float startTime, float windowLength);

    float Damage() const { return damage; }
    float Force() const { return force; }
    float Duration() const { return duration; }
    float AttackID() const { return attackID; }

    static void Describe(TypeBuilder<Projectile>& t);
    void OnStart() override;

protected:
    // Clones the hit effect at `position` under the root of the projectile's hierarchy.
    void GenerateHitEffect(const Vec3& position);

    float force = 0;
    float damage = 0;
    float duration = 0;
    float attackID = 0;

private:
    void TriggerActivate();
    void Deactivate();
    void DestroySelf();
};

}  // namespace pa::game
