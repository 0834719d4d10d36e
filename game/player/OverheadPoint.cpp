/*
 * Places HUD pieces over things in the 3D world. A caller adds OverheadHeight to a thing's
 * position, and OverheadPoint projects the result through the first active camera onto the canvas.
 */
#include "game/player/OverheadPoint.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"
#include "game/player/PlayerControl.h"
#include "game/units/UnitController.h"

namespace pa::game {

std::optional<Vec2> OverheadPoint(World& world, const SceneObject& hudObject, const Vec3& point) {
    const auto cameras = world.FindActive<Camera>();
    const Canvas* canvas = UILayout::CanvasOf(hudObject);
    if (cameras.empty() || !canvas) return std::nullopt;
    const Vec2 screen = UISystem::Of(world).screenSize();
    // A screen with no height would divide by zero, so the aspect ratio falls back to 1.
    const auto at = cameras.front()->WorldToViewport(point, screen.y > 0 ? screen.x / screen.y : 1.0f);
    if (!at) return std::nullopt;
    // The viewport position is a fraction of the view: (0.5, 0.5) on a 1920 by 1080 canvas gives
    // (960, 540).
    return *at * canvas->Size(screen);
}

// Only the prop's height follows its scale: one scaled to 2 gets 2.8.
float OverheadHeight(const SceneObject& thing) {
    // Heroes and monsters stand about two units tall; props sit on their centre.
    return thing.GetComponent<UnitController>() ? 2.7f : 1.4f * thing.transform().lossyScale().y;
}

PlayerControl* ScenePlayer(World& world) {
    const auto found = world.FindActive<PlayerControl>();
    return found.empty() ? nullptr : found.front();
}

}  // namespace pa::game
