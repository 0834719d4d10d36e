/*
 * Compares the target's nearest controller with `parent`; a target without one passes, even when
 * `parent` is null.
 */
#include "game/units/IsTargetNotParent.h"

#include "engine/core/SceneObject.h"
#include "game/units/UnitController.h"

namespace pa::game {

bool IsTargetNotParent(const SceneObject& target, const UnitController* parent) {
    const UnitController* nearest = target.GetComponentInParent<UnitController>();
    return !nearest || nearest != parent;
}

}  // namespace pa::game
