/*
 * After the start delay, fires the whole volley in one loop within a single call. Each rocket
 * draws its own random offset, which shifts both its launch point and its impulse before
 * LaunchBallistic clones and arms it.
 */
#include "game/skills/RocketSkill.h"

#include "engine/core/World.h"
#include "game/skills/Launch.h"
#include "game/units/UnitController.h"

namespace pa::game {

void RocketSkill::Describe(TypeBuilder<RocketSkill>& t) {
    t.Inherit<Skill>();
    t.Field("throwForce", &RocketSkill::throwForce);
    t.Field("rocketSpawn", &RocketSkill::rocketSpawn);
    t.Field("rocketModel", &RocketSkill::rocketModel);
    t.Field("unitControl", &RocketSkill::unitControl);
    t.Field("spread", &RocketSkill::spread);
    t.Field("rocketNumber", &RocketSkill::rocketNumber);
    t.Operation("RealThrow", &RocketSkill::RealThrow);
    t.Operation("ShootSingleRocket", &RocketSkill::ShootSingleRocket);
}

void RocketSkill::CoreSkill() { CallLater("RealThrow", coreSkillStartTime); }

void RocketSkill::RealThrow() {
    // Read again before each rocket: a change made during the volley counts.
    for (int i = 0; i < rocketNumber; ++i) ShootSingleRocket();
}

// With spread 1, the offset is -2 to 2 sideways and 0 to 0.25 upwards, so no rocket starts below
// the spawn point.
Vec3 RocketSkill::RandomForce() {
    Random& r = world().random();
    const float a = r.Range(-2 * spread, 2 * spread);
    const float b = r.Range(0.0f, 0.25f * spread);
    return a * transform().right() + b * transform().up();
}

void RocketSkill::ShootSingleRocket() {
    // Drawn before the checks, so random numbers are used up even when nothing can be launched.
    Vec3 o = RandomForce();
    if (!rocketModel || !rocketSpawn || !unitControl) return;
    // The offset that moved the rocket out also bends its flight outwards.
    Vec3 impulse = o + axis::Up + transform().forward() * throwForce;
    LaunchBallistic(*this, *rocketModel, rocketSpawn->position() + o, *unitControl, impulse);
}

PA_REGISTER_COMPONENT(RocketSkill)

}  // namespace pa::game
