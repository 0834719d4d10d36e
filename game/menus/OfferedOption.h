#pragma once

#include "engine/core/Ref.h"

namespace pa {
class SceneObject;
class UIRect;
}  // namespace pa

namespace pa::game {

// A menu element that only some runs offer (Quit where the game can quit, the recording's
// download where one can be handed over) is hidden where it is not, and the panel that stacks
// it with others gives up its room: `panel` (optional) loses `panelShrink` reference pixels of
// height.
void WithdrawOption(SceneObject& option, const Ref<UIRect>& panel, float panelShrink);

}  // namespace pa::game
