/*
 * Runs a unit on two independent tracks: start-up schedules the attack and skill calls by
 * operation name, while each update turns the unit and walks it towards the target. Without a
 * target the updates do nothing, but the scheduled attacks and skills go on.
 */
#include "game/units/CombatDrill.h"

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "game/units/UnitController.h"

namespace pa::game {

void CombatDrill::Describe(TypeBuilder<CombatDrill>& t) {
    t.Field("unit", &CombatDrill::unit);
    t.Field("target", &CombatDrill::target);
    t.Field("turnSpeed", &CombatDrill::turnSpeed);
    t.Field("keepDistance", &CombatDrill::keepDistance);
    t.Field("walkPercent", &CombatDrill::walkPercent);
    t.Field("attackFirst", &CombatDrill::attackFirst);
    t.Field("attackInterval", &CombatDrill::attackInterval);
    t.Field("skillFirst", &CombatDrill::skillFirst);
    t.Field("skillInterval", &CombatDrill::skillInterval);
    t.Operation("DrillAttack", &CombatDrill::DrillAttack);
    t.Operation("DrillSkill", &CombatDrill::DrillSkill);
}

void CombatDrill::OnStart() {
    // The string is the operation name given in Describe. With attackFirst 1 and attackInterval 3,
    // attacks are called 1, 4 and 7 seconds after start-up.
    if (attackInterval > 0) CallRepeating("DrillAttack", attackFirst, attackInterval);
    if (skillInterval > 0) CallRepeating("DrillSkill", skillFirst, skillInterval);
}

void CombatDrill::OnUpdate() {
    if (!unit || !target) return;
    unit->TurnFace(target.get(), turnSpeed);
    Vec3 offset = target->position() - unit->transform().position();
    // Height is dropped, so a target straight overhead counts as distance 0 and is not walked
    // towards.
    offset.y = 0;
    if (glm::length(offset) > keepDistance) unit->Move(1, walkPercent);
}

void CombatDrill::DrillAttack() {
    if (unit) unit->Attack();
}

void CombatDrill::DrillSkill() {
    if (unit) unit->Skill();
}

PA_REGISTER_COMPONENT(CombatDrill)

}  // namespace pa::game
