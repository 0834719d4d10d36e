#include "game/player/SmoothCameraFollow.h"

namespace pa::game {

void SmoothCameraFollow::Describe(TypeBuilder<SmoothCameraFollow>& t) {
    t.Field("target", &SmoothCameraFollow::target);
}

void SmoothCameraFollow::OnUpdate() {
    // A destroyed object's transform reads as none, so a dead unit's rig simply stops.
    const Transform* goal = target.get();
    if (!goal) return;
    transform().SetPositionAndRotation(goal->position(), goal->rotation());
}

PA_REGISTER_COMPONENT(SmoothCameraFollow)

}  // namespace pa::game
