#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace pa {
class SceneObject;
}

namespace pa::game {

struct Errand;
struct PilotFrame;

// Chooses whom the autopilot fights: enemies close by whatever the errand, a listed target
// unless someone nearer is already hitting the pilot, a protected object's attackers, or on a
// hold with nothing to protect whoever is within hunting range. Enemies standing where no
// strike reaches are left alone. A new choice is turned to only a reaction late
// (AutopilotSlips), as a player's eyes need a moment.
class PilotLookout {
public:
    // Once a frame: looks round for the errand, from feet at `feetY`.
    void Look(const PilotFrame& f, const Errand& errand, float feetY);
    // The foe being fought, if any.
    SceneObject* Foe() const { return foe.get(); }

private:
    SceneObject* Choose(const PilotFrame& f, const Errand& errand, float feetY) const;
    SceneObject* NearestEnemy(const PilotFrame& f, const Vec3& around, float radius, float feetY) const;
    // Turns to `chosen` only once it has been the choice for a reaction time.
    void Notice(const PilotFrame& f, SceneObject* chosen);

    Ref<SceneObject> foe;
    // The foe about to be turned to, and when.
    Ref<SceneObject> noticed;
    double noticeAt = -1;
};

}  // namespace pa::game
