/*
 * On each update, compares the on-screen short side of a control with a minimum physical size and
 * sets the object's local scale to make up the difference.
 */
#include "engine/ui/TouchTarget.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace pa {

// With 45 pixels, 10 pixels per millimetre and a 9 mm minimum, 90 / 45 gives 2; with 180 pixels
// the ratio 0.5 is raised to 1.
float TouchTarget::GrowthFor(float shortSidePixels, float pixelsPerMillimetre, float minimumMillimetres) {
    if (pixelsPerMillimetre <= 0 || shortSidePixels <= 0) return 1;
    return std::max(1.0f, minimumMillimetres * pixelsPerMillimetre / shortSidePixels);
}

void TouchTarget::Describe(TypeBuilder<TouchTarget>& t) { t.Field("minimumMillimetres", &TouchTarget::minimumMillimetres); }

void TouchTarget::OnUpdate() {
    const UIRect* rect = GetComponent<UIRect>();
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!rect || !canvas) return;
    const UISystem& ui = UISystem::Of(world());
    const float screenPerReference = canvas->ScaleFactor(ui.screenSize());
    // Uses the rect's `size` alone, without any share from the anchors; zero or less yields growth
    // 1.
    const float shortSide = std::min(rect->size.x, rect->size.y) * screenPerReference;
    const float growth = GrowthFor(shortSide, ui.pixelsPerMillimetre(), minimumMillimetres);
    if (transform().localScale() != Vec3(growth, growth, 1)) transform().SetLocalScale(Vec3(growth, growth, 1));
}

PA_REGISTER_COMPONENT(TouchTarget)

}  // namespace pa
