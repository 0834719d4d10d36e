#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa {
class ParticleSystem;
}

namespace pa::game {

// The short-lived burst where a blow landed; it grows with the damage.
class HitEffect : public Component {
public:
    float duration = 1;  // from its start-up until it removes itself
    Ref<ParticleSystem> par;

    void SetDamage(float damage);

    static void Describe(TypeBuilder<HitEffect>& t);
    void OnStart() override;
};

}  // namespace pa::game
