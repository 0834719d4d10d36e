#pragma once

#include <memory>

#include "engine/ads/AdsPlaceholderLayout.h"
#include "engine/ui/UIScreenLayer.h"

namespace pa {

class World;

// The stand-in's ads on the window: over every canvas it draws a clearly marked placeholder
// for each visible banner and, while a full-screen ad is on screen, a cover with a close
// button. A tap on the close button (down and up inside it) closes the ad; the cover swallows
// every other tap, and a banner the taps that land on it, as the real SDK's views would.
//
// Only a window attaches one: headless runs draw nothing and take no pointers, so a scripted
// run goes on whatever the ads do (the ads service still records every call).
class AdsOverlay : public UIScreenLayer {
public:
    // `pointScale`: window pixels per point of ad size (1 on a desktop window).
    explicit AdsOverlay(World& world, float pointScale = 1);

    // Lays the overlay over `world`'s UI; a second call only updates the point scale.
    static AdsOverlay& Attach(World& world, float pointScale = 1);
    static void Detach(World& world);
    // The overlay attached to `world`, if any.
    static AdsOverlay* Of(World& world);

    float pointScale() const { return pointScale_; }
    void SetPointScale(float scale) { pointScale_ = scale > 0 ? scale : 1; }

    // What the window shows now (nothing while the world has no ads service).
    AdsPlaceholderLayout Layout(Vec2 screenPixels) const;
    // The placeholders of `layout` as UI draw items, in drawing order.
    static UIDrawList DrawItems(const AdsPlaceholderLayout& layout, float pointScale);

    bool CoversScreen() const override;
    bool Press(Vec2 point) override;
    void Release(Vec2 pressPoint, Vec2 point) override;
    void AppendDrawItems(UIDrawList& list, Vec2 screenPixels) const override;

private:
    World& world_;
    float pointScale_;
};

}  // namespace pa
