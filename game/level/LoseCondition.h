#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

class GameObjective;

// Names, on the root of a level's content, the objective whose completion loses the level.
class LoseCondition : public Component {
public:
    Ref<GameObjective> loseObjective;
    // The HUD's progress tracker follows the lose objective instead of the level's objective.
    bool trackLoseObjective = false;
    // What the defeat panel says when this objective loses the level ("The tower fell"); empty:
    // the panel's own words.
    std::string loseNote;

    static void Describe(TypeBuilder<LoseCondition>& t);
};

}  // namespace pa::game
