#pragma once

#include "engine/core/World.h"
#include "engine/core/WorldService.h"

namespace pa {

// Present when the game should play the player's hero by itself (`--autoplay`): the runtime
// installs it, the player's controls hand their unit to an autopilot (docs/autoplay.md).
class Autoplay : public WorldService {
public:
    static bool IsOn(const World& world) { return world.Service<Autoplay>() != nullptr; }
};

}  // namespace pa
