#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"

namespace pa::game {

// Keeps the camera rig on a marker: it copies the target's world position and rotation every
// frame, exactly, with no lag. With no target (or once the target is gone) the rig stays put.
//
// Optionally calmer: with `rotationSmoothTime` the rig turns after the marker instead of with
// it, orbiting the marker's parent (the unit it rides on) so that the unit stays where the
// marker's pose puts it on screen; with `heightSmoothTime` it follows the unit's height softly,
// so jumps no longer bob the world. Both are 0 (off) by default; the player's calm camera
// setting (`calm`) turns them off too.
class SmoothCameraFollow : public Component {
public:
    Ref<Transform> target;
    float rotationSmoothTime = 0;  // seconds to close about two thirds of a turn; 0: none
    float heightSmoothTime = 0;    // seconds of the height's smoothing; 0: none
    bool calm = true;              // the player's setting, not content

    static void Describe(TypeBuilder<SmoothCameraFollow>& t);
    void OnUpdate() override;

private:
    void FollowCalmly(const Transform& goal);

    const Transform* followed_ = nullptr;  // identity only: a new target starts without lag
    Quat rotation_{1, 0, 0, 0};
    float height_ = 0;
    float heightVelocity_ = 0;
};

}  // namespace pa::game
