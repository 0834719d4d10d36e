/*
 * Hides one option and shortens its panel.
 */
#include "game/menus/OfferedOption.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/UIRect.h"

namespace pa::game {

void WithdrawOption(SceneObject& option, const Ref<UIRect>& panel, float panelShrink) {
    option.SetActive(false);
    // Stops at zero height; each further call shrinks the panel again.
    if (panel) panel->size.y = std::max(0.0f, panel->size.y - panelShrink);
}

}  // namespace pa::game
