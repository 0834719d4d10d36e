/*
 * Takes the quit element out of the menu once, at creation, when the world reports that it cannot
 * quit; otherwise leaves it untouched.
 */
#include "game/menus/QuitOption.h"

#include "engine/core/World.h"
#include "engine/ui/UIRect.h"
#include "game/menus/OfferedOption.h"

namespace pa::game {

void QuitOption::Describe(TypeBuilder<QuitOption>& t) {
    t.Field("panel", &QuitOption::panel);
    t.Field("panelShrink", &QuitOption::panelShrink);
}

void QuitOption::OnCreate() {
    if (!world().canQuit()) WithdrawOption(object(), panel, panelShrink);
}

PA_REGISTER_COMPONENT(QuitOption)

}  // namespace pa::game
