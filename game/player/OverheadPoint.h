#pragma once

#include <optional>

#include "engine/math/Math.h"

namespace pa {
class SceneObject;
class World;
}  // namespace pa

namespace pa::game {

class PlayerControl;

// Where a point of the 3D world shows on the HUD, in the reference pixels of the canvas that
// `hudObject` is under, as the camera being drawn sees it; none when it lies behind that camera
// or there is no camera or canvas.
std::optional<Vec2> OverheadPoint(World& world, const SceneObject& hudObject, const Vec3& point);

// How far above a thing's origin its overhead markers go: over a unit's head, or over a prop.
float OverheadHeight(const SceneObject& thing);

// The scene's player controls, when a HUD piece is not given them.
PlayerControl* ScenePlayer(World& world);

}  // namespace pa::game
