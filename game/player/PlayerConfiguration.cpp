/*
 * Plain data with no behaviour: the four fields are registered under their names so that a level's
 * template can set them.
 */
#include "game/player/PlayerConfiguration.h"

namespace pa::game {

void PlayerConfiguration::Describe(TypeBuilder<PlayerConfiguration>& t) {
    t.Field("player", &PlayerConfiguration::player);
    t.Field("playerName", &PlayerConfiguration::playerName);
    t.Field("playerColor", &PlayerConfiguration::playerColor);
    t.Field("playerAvatar", &PlayerConfiguration::playerAvatar);
}

PA_REGISTER_COMPONENT(PlayerConfiguration)

}  // namespace pa::game
