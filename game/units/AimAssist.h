#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa {
class RigidBody;
}

namespace pa::game {

class UnitController;

// A blow that finds its mark: an attack started with a foe or a breakable thing within `reach`
// and within `maxAngle` of the unit's facing turns the unit towards it, over `turnTime`, so
// that the swing lands on what the player plainly meant instead of the air beside it. Foes come
// before props, then the one most nearly ahead; one just short of the blow's reach draws the
// unit a small step on. With `reach` or `maxAngle` 0 (the defaults) it
// does nothing, and a unit without one attacks straight ahead as ever.
class AimAssist : public Component {
public:
    Ref<UnitController> unit;  // required: the unit that attacks
    float reach = 0;           // metres from the unit's centre to the target's nearest surface
    float maxAngle = 0;        // degrees either side of the facing
    float turnTime = 0.05f;    // seconds; the hit window opens 0.05 s after the attack
    // A target further than `lungeFrom` (same measure as `reach`) draws the unit a step on: its
    // speed towards the target is raised to `lungeSpeed` m/s. 0: no step.
    float lungeFrom = 1.1f;
    float lungeSpeed = 0;

    // Called by the unit's Attack once it is accepted: picks the target and starts the turn.
    // Returns what it turned to, none when nothing qualified (or it already faces it).
    SceneObject* Aim();
    // What the last Aim picked, while it stands.
    SceneObject* Aimed() const { return aimed_.get(); }

    static void Describe(TypeBuilder<AimAssist>& t);
    void OnUpdate() override;

private:
    void Lunge(RigidBody& body, const Vec3& to) const;

    Ref<SceneObject> aimed_;
    float turnLeft_ = 0;   // degrees still to turn
    float turnRate_ = 0;   // degrees per second of this turn
};

}  // namespace pa::game
