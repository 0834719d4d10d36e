/*
 * Sizes a burst's particles from the damage dealt and has the world remove the whole object, not
 * just this component, once its duration is over.
 */
#include "game/units/HitEffect.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace pa::game {

void HitEffect::Describe(TypeBuilder<HitEffect>& t) {
    t.Field("duration", &HitEffect::duration);
    t.Field("par", &HitEffect::par);
    t.Operation("SetDamage", &HitEffect::SetDamage);
}

void HitEffect::SetDamage(float damage) {
    // A blow of 30 gives a start size of 15.
    if (par) par->startSize = damage * 0.5f;
}

void HitEffect::OnStart() { world().Destroy(object(), duration); }

PA_REGISTER_COMPONENT(HitEffect)

}  // namespace pa::game
