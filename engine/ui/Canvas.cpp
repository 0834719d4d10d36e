/*
 * Works out how many window pixels a canvas's reference pixel takes. The free function holds the
 * rule for width, height and minimum size; Canvas::ScaleFactor raises its result to the touch
 * floor where the density is known.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/UISystem.h"

namespace pa {

float CanvasScaleFactor(Vec2 screen, Vec2 reference, float match, Vec2 minimumSize) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    match = std::clamp(match, 0.0f, 1.0f);
    float lw = std::log2(screen.x / reference.x);
    float lh = std::log2(screen.y / reference.y);
    // Blending logarithms gives a weighted geometric mean: 2560x720 against 1280x720 at match 0.5
    // gives 2^0.5, about 1.41. A minimum height of 620 then lowers it to 720 / 620, about 1.16.
    float scale = std::exp2(lw + (lh - lw) * match);
    if (minimumSize.x > 0) scale = std::min(scale, screen.x / minimumSize.x);
    if (minimumSize.y > 0) scale = std::min(scale, screen.y / minimumSize.y);
    return scale;
}

float Canvas::ScaleFactor(Vec2 screen) const {
    const float scale = CanvasScaleFactor(screen, referenceResolution, matchWidthOrHeight, minimumSize);
    const UISystem* ui = touchMillimetres > 0 && touchReference > 0 && InWorld() ? world().Service<UISystem>() : nullptr;
    const float perMillimetre = ui ? ui->pixelsPerMillimetre() : 0;
    if (perMillimetre <= 0) return scale;
    // With 9 mm, 16 pixels per millimetre and a reference of 96, the floor is 1.5.
    return std::max(scale, touchMillimetres * perMillimetre / touchReference);
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("minimumSize", &Canvas::minimumSize);
    t.Field("sortOrder", &Canvas::sortOrder);
    t.Field("touchMillimetres", &Canvas::touchMillimetres);
    t.Field("touchReference", &Canvas::touchReference);
}

PA_REGISTER_COMPONENT(Canvas)

}  // namespace pa
