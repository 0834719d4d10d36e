#include "game/props/KillerWater.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/units/DamageReceptor.h"
#include "game/units/Tally.h"

namespace pa::game {

namespace {
// The receptor on the collider's own object, else the nearest above it. A dead receptor on the
// object itself ends the search there: its parents are not asked.
DamageReceptor* FindReceptor(const SceneObject& o) {
    if (DamageReceptor* own = o.GetComponent<DamageReceptor>()) return own;
    const SceneObject* parent = o.parent();
    return parent ? parent->GetComponentInParent<DamageReceptor>() : nullptr;
}
}  // namespace

void KillerWater::Describe(TypeBuilder<KillerWater>& t) { t.Field("splash", &KillerWater::splash); }

void KillerWater::OnTriggerEntry(Collider& other) {
    DamageReceptor* receptor = FindReceptor(other.object());
    if (!receptor || receptor->isDead) return;
    if (splash) world().Clone(splash->root(), other.object().transform().position(), Quat(1, 0, 0, 0));
    // Refused when the receptor still holds the water's ID; the body is thrown all the same.
    if (receptor->TakeDamage(receptor->durability, WaterAttackID) && receptor->isDead)
        Tally(*this, "waterKills");
    if (RigidBody* body = FindRigidBody(other)) AddJumpyEffect(*body);
}

RigidBody* KillerWater::FindRigidBody(const Collider& other) {
    return other.object().GetComponentInParent<RigidBody>();
}

void KillerWater::AddJumpyEffect(RigidBody& body) {
    body.SetVelocity(Vec3(0));
    body.AddForce(axis::Up * body.mass * ThrowSpeed, ForceMode::Impulse);
}

PA_REGISTER_COMPONENT(KillerWater)

}  // namespace pa::game
