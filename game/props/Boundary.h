#pragma once

#include "engine/core/TypeBuilder.h"

namespace pa {
class Collider;
}

namespace pa::game {

// The edge of a level: a trigger volume that removes any physical object entering it, quietly,
// with no damage and no death, so nothing that listens for deaths is told.
class Boundary : public Component {
public:
    void OnTriggerEntry(Collider& other) override;
};

}  // namespace pa::game
