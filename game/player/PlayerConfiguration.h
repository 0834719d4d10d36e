#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"

namespace pa::game {

// Who the player is in one level: set on the root of the level's template (a duel writes it
// from the heroes picked before the duel). Read by the level selection, which hands it to the
// player's controls.
class PlayerConfiguration : public Component {
public:
    Ref<SceneObject> player;
    std::string playerName;
    Color playerColor;
    SpriteRef playerAvatar;

    static void Describe(TypeBuilder<PlayerConfiguration>& t);
};

}  // namespace pa::game
