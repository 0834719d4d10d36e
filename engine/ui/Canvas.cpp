#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace pa {

float CanvasScaleFactor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    match = std::clamp(match, 0.0f, 1.0f);
    float lw = std::log2(screen.x / reference.x);
    float lh = std::log2(screen.y / reference.y);
    return std::exp2(lw + (lh - lw) * match);
}

float Canvas::ScaleFactor(Vec2 screen) const {
    return CanvasScaleFactor(screen, referenceResolution, matchWidthOrHeight);
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("sortOrder", &Canvas::sortOrder);
}

PA_REGISTER_COMPONENT(Canvas)

}  // namespace pa
