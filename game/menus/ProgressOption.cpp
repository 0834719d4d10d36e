/*
 * Hides its own object on creation when the world has no ProgressTransfer service, and otherwise
 * leaves it alone.
 */
#include "game/menus/ProgressOption.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/store/ProgressTransfer.h"

namespace pa::game {

void ProgressOption::OnCreate() {
    if (!world().Service<ProgressTransfer>()) object().SetActive(false);
}

PA_REGISTER_COMPONENT(ProgressOption)

}  // namespace pa::game
