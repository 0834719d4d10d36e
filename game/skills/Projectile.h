#pragma once

#include "engine/core/Ref.h"
#include "game/units/HitWindow.h"

namespace pa {
class Collider;
}

namespace pa::game {

// What thrown projectiles, rockets and hooks share: the hit window on the trigger volume (the
// thrower, `unitControl`, is set by the launching skill) and self-destruction after a lifetime.
class Projectile : public HitWindow {
public:
    float lifetime = 3;  // from its start-up, unless a hit shortens it
    Ref<Collider> trig;  // contacts are hits; enabled only during the window
    Ref<Collider> col;   // the solid collider

    // The window opens `startTime` seconds later and stays open `windowLength` seconds. Earlier
    // calls are not cancelled and `trig` is left as the template has it until then.
    void Activate(float hitDamage, float hitForce, float startTime, float windowLength);

    static void Describe(TypeBuilder<Projectile>& t);
    void OnStart() override;

private:
    Collider* WindowTrigger() const override;
    void DestroySelf();
};

}  // namespace pa::game
