#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

namespace pa::game {

class GameObjective;

// What a level's running objective asks of the player right now, in the terms a pilot acts
// on: a goal zone to walk into, something to destroy, or ground to hold (around what the
// level's lose condition protects, when it protects something).
struct Errand {
    enum class Kind { None, Reach, Destroy, Hold };
    Kind kind = Kind::None;
    Ref<SceneObject> target;   // the goal zone to reach, or the thing to destroy
    Ref<SceneObject> guarded;  // for Hold: what must not be destroyed, if anything

    // Reads `objective` for a unit standing at `from`. Of the things to destroy, the nearest
    // and weakest goes first; one already being hunted stays the choice while it lives and
    // another is not much easier, so the pilot does not dither.
    static Errand Read(const GameObjective& objective, const Vec3& from, const SceneObject* current);
};

}  // namespace pa::game
