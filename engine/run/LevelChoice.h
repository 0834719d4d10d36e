#pragma once

#include <optional>

#include "engine/core/World.h"
#include "engine/core/WorldService.h"

namespace pa {

// Present when the command line asks for one level of a scene's level list (`--level N`): the
// first level selector to start plays that level instead of the stored one. The runtime keeps
// progress in memory for such a run, so nothing saved is read or changed.
class LevelChoice : public WorldService {
public:
    explicit LevelChoice(int index) : index_(index) {}

    // The chosen level's index (from 0), once: later selectors follow the progress as usual.
    static std::optional<int> Take(World& world) {
        LevelChoice* choice = world.Service<LevelChoice>();
        if (!choice || choice->taken_) return std::nullopt;
        choice->taken_ = true;
        return choice->index_;
    }

private:
    int index_;
    bool taken_ = false;
};

}  // namespace pa
