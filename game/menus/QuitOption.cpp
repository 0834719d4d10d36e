#include "game/menus/QuitOption.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/UIRect.h"

namespace pa::game {

void QuitOption::Describe(TypeBuilder<QuitOption>& t) {
    t.Field("panel", &QuitOption::panel);
    t.Field("panelShrink", &QuitOption::panelShrink);
}

void QuitOption::OnCreate() {
    if (world().canQuit()) return;
    object().SetActive(false);
    if (panel) panel->size.y = std::max(0.0f, panel->size.y - panelShrink);
}

PA_REGISTER_COMPONENT(QuitOption)

}  // namespace pa::game
