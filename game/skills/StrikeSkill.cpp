/*
 * Hands the skill's numbers and timing straight to the unit's hitter, and does nothing without a
 * unit or hitter.
 */
#include "game/skills/StrikeSkill.h"

#include "game/units/Hitter.h"
#include "game/units/UnitController.h"

namespace pa::game {

void StrikeSkill::CoreSkill() {
    UnitController* unit = GetComponent<UnitController>();
    if (unit && unit->hitter) unit->hitter->Activate(skillPower, skillForce, coreSkillStartTime, coreSkillDuration);
}

PA_REGISTER_COMPONENT(StrikeSkill)

}  // namespace pa::game
