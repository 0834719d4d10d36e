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
// so jumps no longer bob the world; with `maxTurnSpeed` it never swings faster than that, so a
// lock that jumps to a target behind the hero turns the view no faster than a thumb on the
// stick would. All are 0 (off) by default; the player's calm camera setting (`calm`) turns
// them off too.
//
// Also optional, whatever the setting: with `framingRange` the rig rises over the unit (orbits
// up by `framingLift` degrees, over `framingTime`) while something it can strike stands within
// that range in front of it, so that the hero's body never hides what it is hitting. 0: never.
class SmoothCameraFollow : public Component {
public:
    Ref<Transform> target;
    float rotationSmoothTime = 0;  // seconds to close about two thirds of a turn; 0: none
    float heightSmoothTime = 0;    // seconds of the height's smoothing; 0: none
    float maxTurnSpeed = 0;        // degrees per second; 0: no limit
    float framingRange = 0;        // metres in front of the unit; 0: no framing
    float framingLift = 15;        // degrees
    float framingTime = 0.35f;     // seconds to close about two thirds of the lift
    bool calm = true;              // the player's setting, not content

    // How far the rig has risen for framing now, in degrees.
    float Lift() const { return lift_; }

    static void Describe(TypeBuilder<SmoothCameraFollow>& t);
    void OnUpdate() override;

private:
    void FollowCalmly(const Transform& goal);
    // Whether the unit under `goal` has something to strike close in front of it.
    bool SomethingToFrame(const Transform& goal) const;
    // Sets the rig to `rotation` at `offset` (in the rig's own frame) from `base`, risen by the
    // framing lift about the pivot.
    void Place(const Vec3& base, const Quat& rotation, const Vec3& offset);

    const Transform* followed_ = nullptr;  // identity only: a new target starts without lag
    Quat rotation_{1, 0, 0, 0};
    float height_ = 0;
    float heightVelocity_ = 0;
    float lift_ = 0;
};

}  // namespace pa::game
