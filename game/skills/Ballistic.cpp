/*
 * Turns a trigger touch into a push, a strike and the projectile's retirement, in that order; a
 * touch that resolves to no target changes nothing and leaves it live.
 */
#include "game/skills/Ballistic.h"

#include "engine/physics/Collider.h"
#include "game/units/HitResolution.h"
#include "game/units/UnitController.h"

namespace pa::game {

namespace {
constexpr float AfterHitLife = 0.5f;
}

void Ballistic::Describe(TypeBuilder<Ballistic>& t) {
    t.Inherit<Projectile>();
}

void Ballistic::OnTriggerEntry(Collider& other) {
    std::optional<HitTarget> hit = ResolveHit(other, unitControl.get());
    if (!hit) return;
    PushBody(*hit->body, hit->direction, force);
    Strike(other, hit->receptor, "projectileHits");
    Hit();
}

void Ballistic::Hit() {
    // From here on the projectile passes through everything and is gone soon after.
    if (col) col->SetEnabled(false);
    // Drops any removal still pending, so the half second counted from this hit decides.
    CancelCalls("DestroySelf");
    CallLater("DestroySelf", AfterHitLife);
}

PA_REGISTER_COMPONENT(Ballistic)

}  // namespace pa::game
