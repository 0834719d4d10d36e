#include "game/player/SmoothCameraFollow.h"

#include <cmath>

#include "engine/core/World.h"

namespace pa::game {

void SmoothCameraFollow::Describe(TypeBuilder<SmoothCameraFollow>& t) {
    t.Field("target", &SmoothCameraFollow::target);
    t.Field("rotationSmoothTime", &SmoothCameraFollow::rotationSmoothTime);
    t.Field("heightSmoothTime", &SmoothCameraFollow::heightSmoothTime);
}

void SmoothCameraFollow::OnUpdate() {
    // A destroyed object's transform reads as none, so a dead unit's rig simply stops.
    const Transform* goal = target.get();
    if (!goal) {
        followed_ = nullptr;
        return;
    }
    if (calm && (rotationSmoothTime > 0 || heightSmoothTime > 0)) {
        FollowCalmly(*goal);
        return;
    }
    followed_ = nullptr;
    transform().SetPositionAndRotation(goal->position(), goal->rotation());
}

void SmoothCameraFollow::FollowCalmly(const Transform& goal) {
    const Vec3 pivot = goal.parent() ? goal.parent()->position() : goal.position();
    const Quat goalRotation = goal.rotation();
    if (followed_ != &goal) {
        // A new marker (or calm just turned on): start on it, then lag from there.
        followed_ = &goal;
        rotation_ = goalRotation;
        height_ = pivot.y;
        heightVelocity_ = 0;
    }
    const float dt = world().time().deltaTime;
    if (rotationSmoothTime > 0) {
        // Frame-rate independent: the same share of the way closes in the same time.
        rotation_ = SlerpClamped(rotation_, goalRotation, 1.0f - std::exp(-dt / rotationSmoothTime));
    } else {
        rotation_ = goalRotation;
    }
    height_ = heightSmoothTime > 0 ? SmoothDamp(height_, pivot.y, heightVelocity_, heightSmoothTime, dt) : pivot.y;

    // The marker's offset from its unit, seen from the marker, swung round by the lagging
    // rotation instead of the marker's own.
    const Vec3 offset = glm::inverse(goalRotation) * (goal.position() - pivot);
    const Vec3 base(pivot.x, height_, pivot.z);
    transform().SetPositionAndRotation(base + rotation_ * offset, rotation_);
}

PA_REGISTER_COMPONENT(SmoothCameraFollow)

}  // namespace pa::game
