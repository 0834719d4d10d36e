/*
 * Arms the hit window on the projectile's trigger volume and limits its life. Start-up schedules
 * DestroySelf after the lifetime, and a hook that fastens cancels that call and sets a shorter
 * one.
 */
#include "game/skills/Projectile.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace pa::game {

void Projectile::Describe(TypeBuilder<Projectile>& t) {
    t.Inherit<HitWindow>();
    t.Field("lifetime", &Projectile::lifetime);
    t.Field("trig", &Projectile::trig);
    t.Field("col", &Projectile::col);
    // Registered under the same name that CallLater uses.
    t.Operation("DestroySelf", &Projectile::DestroySelf);
}

void Projectile::OnStart() { CallLater("DestroySelf", lifetime); }

void Projectile::Activate(float hitDamage, float hitForce, float startTime, float windowLength) {
    Arm(hitDamage, hitForce, startTime, windowLength);
}

Collider* Projectile::WindowTrigger() const { return trig.get(); }

void Projectile::DestroySelf() { world().Destroy(object()); }

}  // namespace pa::game
