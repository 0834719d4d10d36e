#include "game/skills/DashSkill.h"

#include "engine/physics/RigidBody.h"
#include "game/units/Hitter.h"
#include "game/units/UnitController.h"

namespace pa::game {

namespace {
constexpr float HopSpeed = 10;     // upward speed of the hop, whatever the mass
constexpr float LungeDelay = 0.1f;
}  // namespace

void DashSkill::Describe(TypeBuilder<DashSkill>& t) {
    t.Inherit<Skill>();
    t.Field("dashForce", &DashSkill::dashForce);
    t.Operation("RealDash", &DashSkill::RealDash);
}

void DashSkill::CoreSkill() {
    UnitController* unit = GetComponent<UnitController>();
    if (!unit || !unit->body) return;
    RigidBody& body = *unit->body;
    // A dash while running first stops the unit dead.
    body.SetVelocity(Vec3(0));
    body.AddForce(axis::Up * body.mass * HopSpeed, ForceMode::Impulse);
    CallLater("RealDash", LungeDelay);
}

void DashSkill::RealDash() {
    UnitController* unit = GetComponent<UnitController>();
    if (!unit) return;
    // Fixed timings: the volume opens 0.2 s after the use and stays open 1 s.
    if (unit->hitter) unit->hitter->Activate(skillPower, skillForce, 0.1f, 1);
    // Not scaled by mass, and on top of what is left of the hop.
    if (unit->body) unit->body->AddForce(transform().forward() * dashForce, ForceMode::Impulse);
}

PA_REGISTER_COMPONENT(DashSkill)

}  // namespace pa::game
