#pragma once

#include <optional>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"

namespace pa::test {

// Where `object` is on screen now, in canvas reference pixels: none when it is not shown (it or
// an ancestor is inactive) or not under a canvas.
inline std::optional<UIRectArea> OnScreenRect(World& world, const SceneObject* object) {
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    return UILayout::RectOf(*object, UISystem::Of(world).screenSize());
}

// A finger put down at `at` and lifted again, both applied at the start of the next frame.
inline void QueueTap(World& world, Vec2 at) {
    Input::Of(world).QueuePointer(Input::PointerAction::Down, 1, at);
    Input::Of(world).QueuePointer(Input::PointerAction::Up, 1, at);
}

}  // namespace pa::test
