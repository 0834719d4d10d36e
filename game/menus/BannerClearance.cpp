/*
 * Each frame joins the boxes of the active elements into one area in screen pixels, tests it
 * against the placed banners and works out a single vertical move for the whole group. Apply then
 * adds the change to the elements' positions and remembers the total in `shift_`. The next frame
 * subtracts that total again, so the test is made on where the elements would rest.
 */
#include "game/menus/BannerClearance.h"

#include <algorithm>
#include <optional>

#include "engine/ads/AdsOverlay.h"
#include "engine/ads/AdsPlaceholderLayout.h"
#include "engine/ads/AdsService.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"

namespace pa::game {

void BannerClearance::Describe(TypeBuilder<BannerClearance>& t) { t.Field("elements", &BannerClearance::elements); }

void BannerClearance::OnUpdate() {
    const Vec2 screen = UISystem::Of(world()).screenSize();
    const AdsService* ads = world().Service<AdsService>();
    if (!ads || screen.x <= 0 || screen.y <= 0) return Apply(0, screen);
    // Headless runs lay banners out as a desktop window would, so they take the same taps.
    const AdsOverlay* overlay = AdsOverlay::Of(world());
    const AdsPlaceholderLayout placed = AdsPlaceholderLayout::Of(*ads, screen.x, screen.y, overlay ? overlay->pointScale() : 1);

    // The elements where they stand without our move, in screen pixels.
    std::optional<UIRectArea> area;
    float pixelsPerUnit = 1;
    for (const Ref<SceneObject>& e : elements) {
        const SceneObject* o = e.get();
        if (!o || !o->activeInHierarchy()) continue;
        const std::optional<UIRectArea> r = UILayout::RectOf(*o, screen);
        const Canvas* canvas = UILayout::CanvasOf(*o);
        if (!r || !canvas) continue;
        pixelsPerUnit = canvas->ScaleFactor(screen);
        // Without taking out the current move, elements that had just cleared a banner would count
        // as uncovered and jump back, then be covered again on the next frame.
        UIRectArea at{(r->min - Vec2(0, shift_)) * pixelsPerUnit, (r->max - Vec2(0, shift_)) * pixelsPerUnit};
        area = area ? UIRectArea{glm::min(area->min, at.min), glm::max(area->max, at.max)} : at;
    }
    if (!area) return Apply(0, screen);

    float shift = 0;  // screen pixels
    for (const AdsPlaceholderLayout::Banner& b : placed.banners) {
        const ScreenRect& r = b.rect;
        const bool across = area->min.x < r.x + r.width && area->max.x > r.x;
        // Boxes that only touch do not overlap, so a group moved exactly to a banner's edge is
        // clear of it.
        if (!across || area->min.y >= r.y + r.height || area->max.y <= r.y) continue;
        const bool atBottom = r.y + r.height / 2 > screen.y / 2;
        // A bottom banner pushes up, a top one down, and the largest push on each side is kept. If
        // the area ends at y 780 and the banner starts at 750, the shift is -30.
        if (atBottom) shift = std::min(shift, r.y - area->max.y);
        else shift = std::max(shift, r.y + r.height - area->min.y);
    }
    // Back to canvas units: -30 pixels at 2 pixels per unit is -15. The scale is that of the last
    // element measured, so the elements should share one canvas scale.
    Apply(shift / pixelsPerUnit, screen);
}

void BannerClearance::Apply(float shift, Vec2 screen) {
    if (shift == shift_) return;
    // Inactive elements move too, since `shift_` stands for the whole group and they would
    // otherwise be out of step when shown again.
    for (const Ref<SceneObject>& e : elements) {
        SceneObject* o = e.get();
        if (!o) continue;
        // Moves are in the canvas's units; an element's position is in its parent's.
        float parentScale = 1;
        if (const SceneObject* parent = o->parent())
            if (std::optional<UIFrame> f = UILayout::FrameOf(*parent, screen))
                parentScale = f->scale.y != 0 ? f->scale.y : 1;
        Vec3 p = o->transform().localPosition();
        // Only the difference is added, which keeps the element's own position underneath.
        p.y += (shift - shift_) / parentScale;
        o->transform().SetLocalPosition(p);
    }
    shift_ = shift;
}

PA_REGISTER_COMPONENT(BannerClearance)

}  // namespace pa::game
