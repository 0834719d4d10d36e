#include "game/skills/Ballistic.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/units/DamageReceptor.h"
#include "game/units/HitResolution.h"
#include "game/units/Tally.h"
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
    ApplyDamage(*hit->body, hit->receptor, hit->direction, other);
    Hit();
}

void Ballistic::ApplyDamage(RigidBody& rbody, DamageReceptor* receptor, const Vec3& normalizedDirecton,
                            const Collider& targetCol) {
    PushBody(rbody, normalizedDirecton, force);
    // Measured before the damage: a killing blow may take the struck collider away.
    const Vec3 impact = targetCol.ClosestPointOnBounds(transform().position());
    if (receptor && receptor->TakeDamage(damage, attackID)) {
        TallyHit(*this, "projectileHits", unitControl.get());
        GenerateHitEffect(impact);
    }
}

void Ballistic::Hit() {
    // From here on the projectile passes through everything and is gone soon after.
    if (col) col->SetEnabled(false);
    CancelCalls("DestroySelf");
    CallLater("DestroySelf", AfterHitLife);
}

PA_REGISTER_COMPONENT(Ballistic)

}  // namespace pa::game
