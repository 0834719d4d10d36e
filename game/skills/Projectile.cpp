/*
 * Runs a projectile's life through delayed calls: start-up books its destruction, and Activate
 * stores the hit numbers and books the opening of the trigger, which in turn books the closing.
 */
#include "game/skills/Projectile.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/units/AttackID.h"
#include "game/units/HitEffect.h"
#include "game/units/UnitController.h"

namespace pa::game {

void Projectile::Describe(TypeBuilder<Projectile>& t) {
    t.Field("lifetime", &Projectile::lifetime);
    t.Field("trig", &Projectile::trig);
    t.Field("col", &Projectile::col);
    t.Field("unitControl", &Projectile::unitControl);
    t.Field("hitEffect", &Projectile::hitEffect);
    t.Field("force", &Projectile::force);
    t.Field("damage", &Projectile::damage);
    t.Field("duration", &Projectile::duration);
    t.Field("attackID", &Projectile::attackID);
    t.Operation("TriggerActivate", &Projectile::TriggerActivate);
    t.Operation("Deactivate", &Projectile::Deactivate);
    t.Operation("DestroySelf", &Projectile::DestroySelf);
}

// Booked by name, which lets Hook::HookTo cancel it and book a new time after a touch.
void Projectile::OnStart() { CallLater("DestroySelf", lifetime); }

void Projectile::Activate(float hitDamage, float hitForce, float startTime, float windowLength) {
    force = hitForce;
    damage = hitDamage;
    duration = windowLength;
    attackID = DrawAttackID(world().random());
    CallLater("TriggerActivate", startTime);
}

void Projectile::TriggerActivate() {
    if (trig) trig->SetEnabled(true);
    // Keeps an earlier window's closing from cutting this one short: with openings at 0.1 s and
    // 0.5 s and a length of 1 s, the trigger closes at 1.5 s, not 1.1 s.
    CancelCalls("Deactivate");
    CallLater("Deactivate", duration);
}

void Projectile::Deactivate() {
    if (trig) trig->SetEnabled(false);
}

void Projectile::DestroySelf() { world().Destroy(object()); }

void Projectile::GenerateHitEffect(const Vec3& position) {
    if (!hitEffect) return;
    SceneObject& root = transform().root()->object();
    // Parented to the hierarchy's root rather than to the projectile, so the effect is not its
    // child when it is destroyed.
    SceneObject& effect = world().Clone(hitEffect->root(), position, IdentityRotation, &root);
    if (HitEffect* h = effect.GetComponent<HitEffect>()) h->SetDamage(damage);
}

}  // namespace pa::game
