/*
 * Plays the sound at once but gives the hitter a start delay; a unit lacking one of the two still
 * gets the other.
 */
#include "game/skills/SmashSkill.h"

#include "game/units/Hitter.h"
#include "game/units/UnitController.h"
#include "game/units/UnitSoundController.h"

namespace pa::game {

void SmashSkill::Smash() {
    UnitController* unit = GetComponent<UnitController>();
    if (!unit) return;
    if (unit->sounds) unit->sounds->PlaySkillAttackSound();
    if (unit->hitter) unit->hitter->Activate(skillPower, skillForce, coreSkillStartTime, coreSkillDuration);
}

PA_REGISTER_COMPONENT(SmashSkill)

}  // namespace pa::game
