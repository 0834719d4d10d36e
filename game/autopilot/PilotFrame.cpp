/*
 * Answers time and facing afresh on each call, and sends a press to the player's controls only
 * while they hold this very unit.
 */
#include "game/autopilot/PilotFrame.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/autopilot/PilotGeometry.h"
#include "game/player/PlayerControl.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"

namespace pa::game {

double PilotFrame::Now() const { return world.time().time; }

float PilotFrame::Yaw() const { return pilot::YawOf(transform.forward()); }

void PilotFrame::Strike() const {
    if (!unit.stats->attackReady) return;
    if (controls && controls->unitControl.get() == &unit) controls->Attack();
    else unit.Attack();
}

// Unlike Strike, this does not check readiness; PilotFighter::UseSkill does so through
// SkillInRange before pressing.
void PilotFrame::Skill() const {
    if (controls && controls->unitControl.get() == &unit) controls->Skill();
    else unit.Skill();
}

}  // namespace pa::game
