/*
 * Drives a melee swing: Activate rearms the window, and each contact reported by the trigger is
 * resolved, pushed and then struck.
 */
#include "game/units/Hitter.h"

#include "engine/physics/Collider.h"
#include "game/units/HitResolution.h"
#include "game/units/UnitController.h"

namespace pa::game {

void Hitter::Describe(TypeBuilder<Hitter>& t) {
    t.Inherit<HitWindow>();
    t.Field("col", &Hitter::col);
}

void Hitter::Activate(float hitDamage, float hitForce, float startTime, float windowLength) {
    CancelOpening();
    Arm(hitDamage, hitForce, startTime, windowLength);
    // Left open from the last swing, the trigger could strike with the new ID before `startTime`;
    // OpenWindow enables it again.
    if (col) col->SetEnabled(false);
}

Collider* Hitter::WindowTrigger() const { return col.get(); }

void Hitter::OnTriggerEntry(Collider& other) {
    std::optional<HitTarget> hit = ResolveHit(other, unitControl.get());
    if (!hit) return;
    // The push comes first and does not depend on the damage being taken.
    PushBody(*hit->body, hit->direction, force);
    Strike(other, hit->receptor, "meleeHits");
}

PA_REGISTER_COMPONENT(Hitter)

}  // namespace pa::game
