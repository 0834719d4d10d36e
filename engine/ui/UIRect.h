#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"

namespace pa {

// Where a UI element sits inside its parent's rectangle. UI space is in reference pixels, origin
// at the top left, x to the right and y downwards; fractions (anchors, pivot) likewise run from
// (0, 0) at the top left to (1, 1) at the bottom right.
//
// - The anchors mark a box inside the parent's rectangle: equal anchors a point, (0, 0)..(1, 1)
//   the whole parent.
// - The element's size is the anchor box's size plus `size` (so with equal anchors it is `size`).
// - The pivot is the point of the element (as a fraction of it) that sits at the anchor box's
//   point of the same fraction, moved by the object's local position (x, y of its Transform).
// - The object's local scale (x, y) scales the element and its children about the pivot.
//
// A UI object without a UIRect fills its parent (anchors (0, 0)..(1, 1), size 0), still moved
// and scaled by its transform: convenient for groups and panels.
class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};

    // Both anchors at one point.
    void SetAnchor(Vec2 a) { anchorMin = anchorMax = a; }
    // Fills the parent with `inset` pixels left free on every side.
    void Stretch(float inset = 0) {
        anchorMin = Vec2(0);
        anchorMax = Vec2(1);
        size = Vec2(-2 * inset);
    }

    static void Describe(TypeBuilder<UIRect>& t);
};

}  // namespace pa
