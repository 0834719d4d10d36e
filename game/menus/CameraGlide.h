#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace pa::game {

// One frame of the selection screens' camera glide: the camera moves, critically damped,
// towards the view at `index`. An index without a view (beyond the list, or a destroyed view)
// holds the camera still.
inline void GlideTowardsView(Transform& camera, const std::vector<Ref<Transform>>& views, int index,
                             Vec3& velocity, float smoothTime, float deltaTime) {
    if (index < 0 || static_cast<size_t>(index) >= views.size()) return;
    const Ref<Transform>& view = views[static_cast<size_t>(index)];
    if (!view) return;
    camera.SetPosition(SmoothDamp(camera.position(), view->position(), velocity, smoothTime, deltaTime));
}

}  // namespace pa::game
