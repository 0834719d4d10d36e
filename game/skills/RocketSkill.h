#pragma once

#include "engine/core/ObjectTree.h"
#include "engine/core/Ref.h"
#include "game/skills/Skill.h"

namespace pa::game {

class UnitController;

// Fires a volley of rockets fanned out across the unit's front after coreSkillStartTime.
// Every rocket has its own attack ID, so a target struck by several is hurt by each.
class RocketSkill : public Skill {
public:
    float throwForce = 80;
    Ref<Transform> rocketSpawn;  // centre of the volley's launch points
    TemplateRef rocketModel;     // carries a Ballistic and a rigid body
    Ref<UnitController> unitControl;
    // Sideways offsets reach ±2 × spread, upward ones 0.25 × spread.
    float spread = 1;
    int rocketNumber = 10;

    // One rocket's offset along the skill's right and up axes.
    Vec3 RandomForce();

    static void Describe(TypeBuilder<RocketSkill>& t);

protected:
    void CoreSkill() override;

private:
    void RealThrow();
    void ShootSingleRocket();
};

}  // namespace pa::game
