/*
 * Waits coreSkillStartTime, then builds an impulse from the skill's current facing and leaves
 * cloning and arming to LaunchBallistic.
 */
#include "game/skills/ThrowSkill.h"

#include "engine/core/World.h"
#include "game/skills/Launch.h"
#include "game/units/UnitController.h"

namespace pa::game {

void ThrowSkill::Describe(TypeBuilder<ThrowSkill>& t) {
    t.Inherit<Skill>();
    t.Field("throwForce", &ThrowSkill::throwForce);
    t.Field("ballisticSpawn", &ThrowSkill::ballisticSpawn);
    t.Field("ballisticModel", &ThrowSkill::ballisticModel);
    t.Field("unitControl", &ThrowSkill::unitControl);
    t.Operation("RealThrow", &ThrowSkill::RealThrow);
}

void ThrowSkill::CoreSkill() { CallLater("RealThrow", coreSkillStartTime); }

// The references and the spawn position are read at the throw, not at the use: a unit that moved
// meanwhile throws from its new place, and a lost reference cancels the throw.
void ThrowSkill::RealThrow() {
    if (!ballisticModel || !ballisticSpawn || !unitControl) return;
    // The upward part is a fixed 1, not scaled by throwForce.
    Vec3 impulse = axis::Up + transform().forward() * throwForce;
    LaunchBallistic(*this, *ballisticModel, ballisticSpawn->position(), *unitControl, impulse);
}

PA_REGISTER_COMPONENT(ThrowSkill)

}  // namespace pa::game
