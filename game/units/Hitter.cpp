#include "game/units/Hitter.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/units/AttackID.h"
#include "game/units/DamageReceptor.h"
#include "game/units/HitEffect.h"
#include "game/units/HitResolution.h"
#include "game/units/Tally.h"
#include "game/units/UnitController.h"

namespace pa::game {

void Hitter::Describe(TypeBuilder<Hitter>& t) {
    t.Field("col", &Hitter::col);
    t.Field("unitControl", &Hitter::unitControl);
    t.Field("hitEffect", &Hitter::hitEffect);
    t.Field("force", &Hitter::force);
    t.Field("damage", &Hitter::damage);
    t.Field("duration", &Hitter::duration);
    t.Field("attackID", &Hitter::attackID);
    t.Operation("ColliderActive", &Hitter::ColliderActive);
    t.Operation("Deactivate", &Hitter::Deactivate);
}

void Hitter::Activate(float hitDamage, float hitForce, float startTime, float windowLength) {
    force = hitForce;
    damage = hitDamage;
    duration = windowLength;
    attackID = DrawAttackID(world().random());
    CancelCalls("ColliderActive");
    CallLater("ColliderActive", startTime);
    if (col) col->SetEnabled(false);
}

void Hitter::ColliderActive() {
    // Enabling the trigger reports what already stands inside it on the next physics step.
    if (col) col->SetEnabled(true);
    CancelCalls("Deactivate");
    CallLater("Deactivate", duration);
}

void Hitter::Deactivate() {
    if (col) col->SetEnabled(false);
}

void Hitter::OnTriggerEntry(Collider& other) {
    std::optional<HitTarget> hit = ResolveHit(other, unitControl.get());
    if (!hit) return;
    ApplyDamage(*hit->body, hit->receptor, hit->direction, other);
}

void Hitter::ApplyDamage(RigidBody& rbody, DamageReceptor* receptor, const Vec3& normalizedDirecton,
                         const Collider& targetCol) {
    // The push comes first and does not depend on the damage being taken.
    PushBody(rbody, normalizedDirecton, force);
    // Measured before the damage: a killing blow may take the struck collider away.
    const Vec3 impact = targetCol.ClosestPointOnBounds(transform().position());
    if (receptor && receptor->TakeDamage(damage, attackID)) {
        TallyHit(*this, "meleeHits", unitControl.get());
        GenerateHitEffect(impact);
    }
}

void Hitter::GenerateHitEffect(const Vec3& position) {
    if (!hitEffect) return;
    // Under the attacker's root, so the effect travels with the attacker afterwards.
    SceneObject& root = transform().root()->object();
    SceneObject& effect = world().Clone(hitEffect->root(), position, IdentityRotation, &root);
    if (HitEffect* h = effect.GetComponent<HitEffect>()) h->SetDamage(damage);
}

PA_REGISTER_COMPONENT(Hitter)

}  // namespace pa::game
