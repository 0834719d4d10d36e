#pragma once

namespace pa {
class SceneObject;
}

namespace pa::game {

class UnitController;

// False when the nearest UnitController at or above `target` is `parent`: what keeps an
// attacker from hitting its own colliders. A unit mounted under the attacker has a nearer
// controller of its own and can be hit.
bool IsTargetNotParent(const SceneObject& target, const UnitController* parent);

}  // namespace pa::game
