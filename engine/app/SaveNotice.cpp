/*
 * Draws the save status's notice as a strip and takes taps on it. Drawing and hit testing both go
 * through LayoutFor, which works the rectangle out anew from the screen size and the current
 * notice, so the area that takes taps matches the one drawn. The text stays in SaveStatus, which a
 * release asks to dismiss it.
 */
#include "engine/app/SaveNotice.h"

#include <algorithm>
#include <memory>

#include "engine/core/World.h"
#include "engine/store/SaveStatus.h"
#include "engine/ui/UISystem.h"

namespace pa {

namespace {

const Color Strip{0.55f, 0.12f, 0.10f, 0.92f};
const Color Words{1, 1, 1, 1};

}  // namespace

SaveNotice& SaveNotice::Attach(World& world) {
    UISystem& ui = UISystem::Of(world);
    // An earlier notice is found by its type, so a second call returns it instead of stacking
    // another strip.
    for (const auto& layer : ui.screenLayers())
        if (auto* notice = dynamic_cast<SaveNotice*>(layer.get())) return *notice;
    auto notice = std::make_shared<SaveNotice>(world);
    ui.AddScreenLayer(notice);
    return *notice;
}

SaveNotice::Layout SaveNotice::LayoutFor(Vec2 screen) const {
    Layout layout;
    const SaveStatus* status = SaveStatus::Of(world_);
    if (!status || status->notice().empty() || screen.x <= 0 || screen.y <= 0) return layout;
    // Readable on a phone held sideways and on a desktop window alike: a share of the short side.
    const float shortSide = std::min(screen.x, screen.y);
    layout.shown = true;
    // On 1280 by 720 the font is 28.8 pixels and the strip 921.6 wide, under the 1203.2 limit;
    // below a short side of 300 the font stays at 12.
    layout.fontPixels = std::max(12.0f, shortSide * 0.04f);
    const float width = std::min(screen.x * 0.94f, layout.fontPixels * 32);
    const float height = layout.fontPixels * 2.2f;
    const float top = shortSide * 0.02f;
    layout.min = {(screen.x - width) / 2, top};
    layout.max = {(screen.x + width) / 2, top + height};
    return layout;
}

bool SaveNotice::Press(Vec2 point) {
    const Layout layout = LayoutFor(UISystem::Of(world_).screenSize());
    return layout.shown && point.x >= layout.min.x && point.x <= layout.max.x && point.y >= layout.min.y &&
           point.y <= layout.max.y;
}

// Neither point is looked at, so sliding off the strip before letting go still dismisses the
// notice.
void SaveNotice::Release(Vec2, Vec2) {
    if (SaveStatus* status = SaveStatus::Of(world_)) status->DismissNotice();
}

void SaveNotice::AppendDrawItems(UIDrawList& list, Vec2 screenPixels) const {
    const Layout layout = LayoutFor(screenPixels);
    if (!layout.shown) return;
    UIDrawItem strip;
    strip.kind = UIDrawItem::Kind::Image;
    strip.min = layout.min;
    strip.max = layout.max;
    strip.color = Strip;
    list.push_back(std::move(strip));
    UIDrawItem words;
    words.kind = UIDrawItem::Kind::Text;
    words.min = layout.min + Vec2(layout.fontPixels * 0.5f, 0);
    words.max = layout.max - Vec2(layout.fontPixels * 0.5f, 0);
    words.color = Words;
    // The status cannot be null here: a shown layout means LayoutFor found one with text.
    words.text = SaveStatus::Of(world_)->notice();
    words.fontPixels = layout.fontPixels;
    words.bold = true;
    words.alignment = TextAlignment::MiddleCenter;
    list.push_back(std::move(words));
}

}  // namespace pa
