#pragma once

#include "engine/core/TypeBuilder.h"

namespace pa::game {

// Marks the point inside a unit's template that the camera rig follows: where it sits and how
// it is turned is the player's point of view for that hero.
class CameraTag : public Component {
public:
    static void Describe(TypeBuilder<CameraTag>&) {}
};

}  // namespace pa::game
