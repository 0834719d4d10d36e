#pragma once

#include "game/skills/Skill.h"

namespace pa::game {

// One strong melee hit through the unit's own hit volume.
class StrikeSkill : public Skill {
public:
    static void Describe(TypeBuilder<StrikeSkill>& t) { t.Inherit<Skill>(); }

protected:
    void CoreSkill() override;
};

}  // namespace pa::game
