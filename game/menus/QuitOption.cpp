#include "game/menus/QuitOption.h"

#include "engine/core/World.h"

namespace pa::game {

void QuitOption::Describe(TypeBuilder<QuitOption>&) {}

void QuitOption::OnCreate() {
    if (!world().canQuit()) object().SetActive(false);
}

PA_REGISTER_COMPONENT(QuitOption)

}  // namespace pa::game
