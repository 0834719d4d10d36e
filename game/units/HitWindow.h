#pragma once

#include "engine/core/ObjectTree.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa {
class Collider;
}

namespace pa::game {

class DamageReceptor;
class UnitController;

// The hit window every strike shares: a melee swing's (Hitter), a thrown projectile's or a
// rocket's (Ballistic) and a hook's (Hook). Armed with the skill's numbers and an attack ID of
// its own, the window's trigger opens some time later for a while; what it strikes meanwhile
// takes the damage once per arming, and a blow that lands shows the hit effect where it struck.
class HitWindow : public Component {
public:
    Ref<UnitController> unitControl;  // the striking unit
    TemplateRef hitEffect;            // optional

    float Damage() const { return damage; }
    float Force() const { return force; }
    float Duration() const { return duration; }
    float AttackID() const { return attackID; }

    static void Describe(TypeBuilder<HitWindow>& t);

protected:
    // Takes the numbers, draws a fresh attack ID and opens the window `startTime` seconds later
    // for `windowLength` seconds. An opening asked for earlier is not cancelled.
    void Arm(float hitDamage, float hitForce, float startTime, float windowLength);
    // Drops an opening asked for and not yet come.
    void CancelOpening();
    // The trigger the window opens and closes; none leaves nothing to open.
    virtual Collider* WindowTrigger() const = 0;

    // Damages `receptor` (if any) with this arming's ID; a blow taken counts under `counter` for
    // the striking unit and shows the hit effect at the point of `struck` nearest this object,
    // measured before the damage since a killing blow may take the struck collider away.
    void Strike(const Collider& struck, DamageReceptor* receptor, const char* counter);

    float force = 0;
    float damage = 0;
    float duration = 0;
    float attackID = 0;

private:
    void OpenWindow();
    void CloseWindow();
    // Clones the hit effect at `position` under the root of this object's hierarchy, so that it
    // travels with the striker (or the projectile) afterwards.
    void GenerateHitEffect(const Vec3& position);
};

}  // namespace pa::game
