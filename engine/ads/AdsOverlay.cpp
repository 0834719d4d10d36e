/*
 * Paints the ads service's current state over the UI and turns taps into a close. Drawing, Press
 * and Release each ask Layout afresh, and Layout reads the world's AdsService, so no ad state is
 * kept here and the areas that take taps follow the ones drawn. Painter appends to one flat list
 * in which later items lie on top; the order of its calls is therefore the stacking order, with
 * banners first and the cover after them.
 */
#include "engine/ads/AdsOverlay.h"

#include <algorithm>
#include <string>

#include "engine/ads/AdsService.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"

namespace pa {

namespace {

// Placeholder yellow on slate: nothing in the game's own palette looks like it, so a
// screenshot never leaves doubt about what is an ad.
const Color Marker{1.0f, 0.8f, 0.2f, 1};
const Color Slate{0.106f, 0.122f, 0.153f, 1};
const Color CoverSlate{0.086f, 0.102f, 0.133f, 1};
const Color Card{0.137f, 0.165f, 0.212f, 1};
const Color Light{0.95f, 0.95f, 0.95f, 1};
const Color Dim{0.95f, 0.95f, 0.95f, 0.7f};

// Appends to a list it only refers to, so the list must outlive the painter.
struct Painter {
    UIDrawList& list;

    void Box(Vec2 min, Vec2 max, Color c) {
        UIDrawItem item;
        item.kind = UIDrawItem::Kind::Image;
        item.min = min;
        item.max = max;
        item.color = c;
        list.push_back(std::move(item));
    }
    void Box(const ScreenRect& r, Color c) { Box({r.x, r.y}, {r.x + r.width, r.y + r.height}, c); }
    void Label(Vec2 min, Vec2 max, std::string text, float pixels, Color c, bool bold,
               TextAlignment alignment = TextAlignment::MiddleCenter) {
        UIDrawItem item;
        item.kind = UIDrawItem::Kind::Text;
        item.min = min;
        item.max = max;
        item.color = c;
        item.text = std::move(text);
        item.fontPixels = pixels;
        item.bold = bold;
        item.alignment = alignment;
        list.push_back(std::move(item));
    }
};

void PaintBanner(Painter& p, const AdsPlaceholderLayout::Banner& banner, float s) {
    const ScreenRect& r = banner.rect;
    const Vec2 min(r.x, r.y), max(r.x + r.width, r.y + r.height);
    const float border = 2 * s, gap = 6 * s;
    p.Box(min, max, Marker);
    // The border is what stays visible of the marker box beneath this smaller one.
    p.Box(min + Vec2(border), max - Vec2(border), Slate);
    // A square badge filling the height left inside border and gap. For a 50-point banner at scale
    // 1 that is 50 - 4 - 12 = 34 pixels; the floor of 1 keeps the box from turning inside out on a
    // very low strip.
    const float badge = std::max(r.height - 2 * border - 2 * gap, 1.0f);
    const Vec2 badgeMin(min.x + border + gap, min.y + (r.height - badge) / 2);
    const Vec2 badgeMax = badgeMin + Vec2(badge);
    p.Box(badgeMin, badgeMax, Marker);
    p.Label(badgeMin, badgeMax, "AD", badge * 0.45f, Slate, true);
    const float textLeft = badgeMax.x + gap + 2 * s, textRight = max.x - border - gap;
    const float middle = min.y + r.height / 2;
    // The two lines meet at the middle of the strip: the title is aligned to the bottom of the
    // upper half, the placement's label to the top of the lower half.
    p.Label({textLeft, min.y + border}, {textRight, middle}, "Test banner", 15 * s, Light, true,
            TextAlignment::LowerLeft);
    p.Label({textLeft, middle}, {textRight, max.y - border}, banner.label, 11 * s, Dim, false,
            TextAlignment::UpperLeft);
}

void PaintCover(Painter& p, const AdsPlaceholderLayout& layout, float s) {
    const ScreenRect& r = layout.cover;
    const Vec2 min(r.x, r.y), max(r.x + r.width, r.y + r.height);
    p.Box(min, max, CoverSlate);
    // A marker frame round the whole screen.
    const float edge = 6 * s;
    // The strips overlap at the corners, which doesn't show because they share one opaque colour.
    p.Box(min, {max.x, min.y + edge}, Marker);
    p.Box({min.x, max.y - edge}, max, Marker);
    p.Box(min, {min.x + edge, max.y}, Marker);
    p.Box({max.x - edge, min.y}, max, Marker);

    // The card's rows, in points: badge, "Test ad", the placement (room for two lines, as a long
    // one wraps on a narrow card), the closing hint, with padding. On a screen too low for them
    // the whole card shrinks, fonts included, so no row ever runs into the next.
    constexpr float Pad = 18, Badge = 72, Gap = 10, Title = 44, Label = 22, Hint = 24;
    constexpr float Rows = Pad + Badge + Gap + Title + 2 * Label + Hint + Pad;
    const Vec2 centre = (min + max) * 0.5f;
    // The rows add up to 230 points and may take at most 60% of the screen's height. At s = 1 a
    // screen 300 pixels high gives k = 180 / 230, about 0.78, and a card 180 high; from about 384
    // pixels up k stays equal to s.
    const float k = s * std::min(1.0f, r.height * 0.6f / (Rows * s));
    // The width follows s rather than k, so a low screen shortens the card without narrowing it:
    // 84% of the screen's width, up to 600 points.
    const Vec2 half(std::min(r.width * 0.42f, 300 * s), Rows * k / 2);
    const Vec2 cardMin = centre - half, cardMax = centre + half;
    p.Box(cardMin, cardMax, Card);
    p.Box(cardMin, {cardMax.x, cardMin.y + 4 * k}, Marker);

    const Vec2 badgeMin(centre.x - Badge * k / 2, cardMin.y + Pad * k);
    p.Box(badgeMin, badgeMin + Vec2(Badge * k), Marker);
    p.Label(badgeMin, badgeMin + Vec2(Badge * k), "AD", Badge * k * 0.5f, CoverSlate, true);

    float y = badgeMin.y + (Badge + Gap) * k;
    // Each call draws at y and then moves y down by the row's height, so the calls must run from
    // top to bottom. They start 100 units below the card's top and end at 212, which leaves the 18
    // of bottom padding in the 230.
    auto row = [&](std::string text, float pixels, Color c, bool bold, float height) {
        p.Label({cardMin.x + 12 * k, y}, {cardMax.x - 12 * k, y + height * k}, std::move(text), pixels * k, c, bold);
        y += height * k;
    };
    row("Test ad", 34, Light, true, Title);
    row(layout.coverLabel, 17, Dim, false, 2 * Label);
    row("Tap \u00d7 at the top right to close", 17, Dim, false, Hint);

    const ScreenRect& c = layout.closeButton;
    p.Box(c, Light);
    p.Box({c.x + 2 * s, c.y + 2 * s}, {c.x + c.width - 2 * s, c.y + c.height - 2 * s}, Marker);
    p.Label({c.x, c.y}, {c.x + c.width, c.y + c.height}, "\u00d7", c.height * 0.8f, Slate, true);
}

}  // namespace

// A scale of zero or less becomes 1, the same rule as in SetPointScale, so sizes and the divisor
// in PaintCover stay positive.
AdsOverlay::AdsOverlay(World& world, float pointScale) : world_(world), pointScale_(pointScale > 0 ? pointScale : 1) {}

AdsOverlay& AdsOverlay::Attach(World& world, float pointScale) {
    if (AdsOverlay* existing = Of(world)) {
        existing->SetPointScale(pointScale);
        return *existing;
    }
    // The local pointer ends with this function, so the returned reference relies on the UI system
    // holding the layer and is not to be used after Detach.
    auto overlay = std::make_shared<AdsOverlay>(world, pointScale);
    UISystem::Of(world).AddScreenLayer(overlay);
    return *overlay;
}

// Does nothing when no overlay is attached.
void AdsOverlay::Detach(World& world) {
    if (AdsOverlay* overlay = Of(world)) UISystem::Of(world).RemoveScreenLayer(overlay);
}

AdsOverlay* AdsOverlay::Of(World& world) {
    // The list can hold other kinds of layer, hence the cast; the first overlay found is the one
    // returned.
    for (const auto& layer : UISystem::Of(world).screenLayers())
        if (auto* overlay = dynamic_cast<AdsOverlay*>(layer.get())) return overlay;
    return nullptr;
}

AdsPlaceholderLayout AdsOverlay::Layout(Vec2 screen) const {
    const AdsService* ads = world_.Service<AdsService>();
    // An empty layout has no banners and no cover, so nothing is drawn and Press lets the tap
    // through.
    if (!ads) return {};
    return AdsPlaceholderLayout::Of(*ads, screen.x, screen.y, pointScale_);
}

UIDrawList AdsOverlay::DrawItems(const AdsPlaceholderLayout& layout, float s) {
    UIDrawList list;
    Painter p{list};
    for (const auto& banner : layout.banners) PaintBanner(p, banner, s);
    if (layout.covered) PaintCover(p, layout, s);
    return list;
}

bool AdsOverlay::CoversScreen() const {
    const AdsService* ads = world_.Service<AdsService>();
    return ads && ads->OnScreen();
}

bool AdsOverlay::Press(Vec2 point) {
    const AdsPlaceholderLayout layout = Layout(UISystem::Of(world_).screenSize());
    // The close button lies within the cover and is claimed here too; the closing itself waits for
    // Release.
    if (layout.covered) return true;
    return std::any_of(layout.banners.begin(), layout.banners.end(),
                       [&](const auto& b) { return b.rect.Contains(point.x, point.y); });
}

void AdsOverlay::Release(Vec2 pressPoint, Vec2 point) {
    // Worked out again rather than kept from Press: if the ad was closed in between, for instance
    // with Escape, covered is now false and the release does nothing.
    const AdsPlaceholderLayout layout = Layout(UISystem::Of(world_).screenSize());
    // A tap, as on the game's own buttons: a finger that slides off the button before lifting
    // changes its mind.
    if (layout.covered && layout.closeButton.Contains(pressPoint.x, pressPoint.y) &&
        layout.closeButton.Contains(point.x, point.y))
        if (AdsService* ads = world_.Service<AdsService>()) ads->CloseOnScreen();
}

void AdsOverlay::AppendDrawItems(UIDrawList& list, Vec2 screenPixels) const {
    UIDrawList items = DrawItems(Layout(screenPixels), pointScale_);
    // The items are temporary, so their label strings are moved instead of copied.
    list.insert(list.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
}

}  // namespace pa
