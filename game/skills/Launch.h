#pragma once

#include "engine/core/ObjectTree.h"
#include "engine/math/Math.h"

namespace pa::game {

class Skill;
class UnitController;

// Clones a projectile template at `position` with the thrower's facing under the root of the
// skill's hierarchy, hands it the thrower and the skill's numbers, and pushes it off with one
// impulse. A template without a Ballistic on its root is not launched at all (such a clone
// could never hit or go away); one without a rigid body is armed but not pushed. Returns the
// clone, or none.
SceneObject* LaunchBallistic(Skill& skill, const Template& model, const Vec3& position,
                             UnitController& thrower, const Vec3& impulse);

}  // namespace pa::game
