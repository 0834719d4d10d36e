#pragma once

#include "engine/core/World.h"
#include "engine/core/WorldService.h"

namespace pa {

// Present when the game should play the player's hero by itself (`--autoplay`): the runtime
// installs it, the player's controls hand their unit to an autopilot (docs/autoplay.md).
class Autoplay : public WorldService {
public:
    explicit Autoplay(bool asNewPlayer = false) : newPlayer(asNewPlayer) {}
    static bool IsOn(const World& world) { return world.Service<Autoplay>() != nullptr; }
    // Plays as a player on their first levels would (`--new-player`), not as a decent one.
    static bool AsNewPlayer(const World& world) {
        const Autoplay* a = world.Service<Autoplay>();
        return a && a->newPlayer;
    }

    const bool newPlayer;
};

}  // namespace pa
