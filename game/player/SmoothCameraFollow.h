#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

// Keeps the camera rig on a marker: it copies the target's world position and rotation every
// frame, exactly, with no lag. With no target (or once the target is gone) the rig stays put.
class SmoothCameraFollow : public Component {
public:
    Ref<Transform> target;

    static void Describe(TypeBuilder<SmoothCameraFollow>& t);
    void OnUpdate() override;
};

}  // namespace pa::game
