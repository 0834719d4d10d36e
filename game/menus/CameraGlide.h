#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace pa {
class World;
}

namespace pa::game {

// The selection screens' camera glide: each frame the camera moves, critically damped, towards
// the view at the shown index. An index without a view (beyond the list, or a destroyed view)
// holds the camera still.
//
// A glide is what a player sees as one: it sets off when the camera is away from its view and
// ends when it has come within `ArriveDistance`. The trace lists both ends and every frame in
// between (`camera.glide`, `camera.move`, `camera.arrive`), because a glide is only visible
// in motion.
class CameraGlide {
public:
    static constexpr float ArriveDistance = 0.01f;

    void Step(World& world, Transform& camera, const std::vector<Ref<Transform>>& views, int index, float smoothTime);

private:
    Vec3 velocity_{0};
    int gliding_ = -1;  // the view a glide under way heads for
};

}  // namespace pa::game
