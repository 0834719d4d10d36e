/*
 * Plain settings without behaviour of their own; the level selector reads them from the cloned
 * level's root at start-up.
 */
#include "game/level/LoseCondition.h"

#include "game/level/GameObjective.h"

namespace pa::game {

void LoseCondition::Describe(TypeBuilder<LoseCondition>& t) {
    t.Field("loseObjective", &LoseCondition::loseObjective);
    t.Field("trackLoseObjective", &LoseCondition::trackLoseObjective);
    t.Field("loseNote", &LoseCondition::loseNote);
}

PA_REGISTER_COMPONENT(LoseCondition)

}  // namespace pa::game
