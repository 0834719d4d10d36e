#pragma once

#include "engine/core/ObjectTree.h"
#include "engine/core/Ref.h"
#include "game/skills/Skill.h"

namespace pa::game {

class UnitController;

// Throws one projectile along the unit's facing after coreSkillStartTime.
class ThrowSkill : public Skill {
public:
    float throwForce = 80;
    Ref<Transform> ballisticSpawn;
    TemplateRef ballisticModel;  // carries a Ballistic and a rigid body
    Ref<UnitController> unitControl;

    static void Describe(TypeBuilder<ThrowSkill>& t);

protected:
    void CoreSkill() override;

private:
    void RealThrow();
};

}  // namespace pa::game
