#pragma once

#include "engine/core/Ref.h"
#include "game/units/HitWindow.h"

namespace pa {
class Collider;
}

namespace pa::game {

// A unit's melee hit volume: a trigger that is closed most of the time and opens for a short
// window when the unit attacks or uses a close-range skill. Everything it touches while open is
// pushed away from the unit and damaged once per activation.
class Hitter : public HitWindow {
public:
    Ref<Collider> col;

    // Closes the window at once, draws a fresh attack ID and opens the window `startTime`
    // seconds later for `windowLength` seconds. A pending opening is replaced.
    void Activate(float hitDamage, float hitForce, float startTime, float windowLength);

    static void Describe(TypeBuilder<Hitter>& t);
    void OnTriggerEntry(Collider& other) override;

private:
    Collider* WindowTrigger() const override;
};

}  // namespace pa::game
