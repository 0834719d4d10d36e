/*
 * Describes a unit's tuning numbers together with the live state that UnitController reads and
 * writes.
 */
#include "game/units/UnitStats.h"

namespace pa::game {

void UnitStats::Describe(TypeBuilder<UnitStats>& t) {
    t.Field("damage", &UnitStats::damage);
    t.Field("force", &UnitStats::force);
    t.Field("acceleration", &UnitStats::acceleration);
    t.Field("maxSpeed", &UnitStats::maxSpeed);
    t.Field("curMaxSpeed", &UnitStats::curMaxSpeed);
    t.Field("jumpForce", &UnitStats::jumpForce);
    t.Field("attackCooldown", &UnitStats::attackCooldown);
    t.Field("isDead", &UnitStats::isDead);
    // UnitController::Attack refuses while this is false and schedules the cooldown only after
    // passing that check, so a unit that starts with false cannot ready itself by attacking.
    t.Field("attackReady", &UnitStats::attackReady);
    t.Field("fadeOutTime", &UnitStats::fadeOutTime);
    t.Field("forwardMove", &UnitStats::forwardMove);
    t.Field("sideMove", &UnitStats::sideMove);
    t.Field("onGround", &UnitStats::onGround);
    t.Field("targetLayers", &UnitStats::targetLayers);
}

PA_REGISTER_COMPONENT(UnitStats)

}  // namespace pa::game
