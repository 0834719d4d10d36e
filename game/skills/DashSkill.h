#pragma once

#include "game/skills/Skill.h"

namespace pa::game {

// A short hop, then a lunge along the unit's facing with the unit's hit volume open.
class DashSkill : public Skill {
public:
    float dashForce = 100;

    static void Describe(TypeBuilder<DashSkill>& t);

protected:
    void CoreSkill() override;

private:
    void RealDash();
};

}  // namespace pa::game
