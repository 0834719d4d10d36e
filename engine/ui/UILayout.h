#pragma once

#include <optional>

#include "engine/math/Math.h"

namespace pa {

class Canvas;
class SceneObject;

// An axis-aligned rectangle in UI space (y downwards).
struct UIRectArea {
    Vec2 min{0};
    Vec2 max{0};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// The placing of one UI object: its own rectangle in its local units (pivot at the origin) and
// how local units map onto the canvas (canvas point = origin + scale * local point).
struct UIFrame {
    Vec2 origin{0};
    Vec2 scale{1};
    Vec2 localMin{0};
    Vec2 localMax{0};

    UIRectArea Rect() const;
    // The frame of a canvas of `size` reference pixels.
    static UIFrame Root(Vec2 size);
};

// Layout rules of UIRect (see there) and of UI groups, as free functions over scene objects.
namespace UILayout {

// The frame of `child` inside its parent's frame.
UIFrame ChildFrame(const UIFrame& parent, const SceneObject& child);

// The top-level canvas above (or on) `object`; none when it is not under one.
Canvas* CanvasOf(const SceneObject& object);

// The frame and rectangle of `object` in its canvas's reference pixels, for a window of
// `screen` pixels; none when it is not under a canvas.
std::optional<UIFrame> FrameOf(const SceneObject& object, Vec2 screen);
std::optional<UIRectArea> RectOf(const SceneObject& object, Vec2 screen);

// The product of the alphas of the enabled UI groups on `object` and its ancestors (0..1).
float GroupAlpha(const SceneObject& object);
// False when an enabled UI group on `object` or an ancestor is not interactable.
bool GroupsInteractable(const SceneObject& object);
// False when an enabled UI group on `object` or an ancestor lets pointers through.
bool GroupsBlockRaycasts(const SceneObject& object);

}  // namespace UILayout

}  // namespace pa
