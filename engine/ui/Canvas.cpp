/*
 * Computes a canvas's scale by blending the width and height ratios, then capping the result so
 * the minimum size still fits.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace pa {

float CanvasScaleFactor(Vec2 screen, Vec2 reference, float match, Vec2 minimumSize) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    match = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms gives a geometric mean. For 2560 x 720 against 1280 x 720 at match 0.5,
    // lw is 1 and lh is 0, so scale is about 1.41; a minimum height of 620 then caps it at 720 /
    // 620, about 1.16.
    float lw = std::log2(screen.x / reference.x);
    float lh = std::log2(screen.y / reference.y);
    float scale = std::exp2(lw + (lh - lw) * match);
    if (minimumSize.x > 0) scale = std::min(scale, screen.x / minimumSize.x);
    if (minimumSize.y > 0) scale = std::min(scale, screen.y / minimumSize.y);
    return scale;
}

float Canvas::ScaleFactor(Vec2 screen) const {
    return CanvasScaleFactor(screen, referenceResolution, matchWidthOrHeight, minimumSize);
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("minimumSize", &Canvas::minimumSize);
    t.Field("sortOrder", &Canvas::sortOrder);
}

PA_REGISTER_COMPONENT(Canvas)

}  // namespace pa
