/*
 * Computes where the placeholders for the ads on screen go, from the service's state at the time
 * of the call. It keeps nothing between calls, so the result must be computed anew when ads or the
 * window change.
 */
#include "engine/ads/AdsPlaceholderLayout.h"

#include <algorithm>

#include "engine/ads/AdsService.h"

namespace pa {

namespace {
constexpr float CloseButtonPoints = 58;  // 9 mm at 160 points to the inch: a thumb closes it
constexpr float CloseMarginPoints = 12;
}  // namespace

AdsPlaceholderLayout AdsPlaceholderLayout::Of(const AdsService& ads, float screenWidth,
                                              float screenHeight, float pointScale) {
    AdsPlaceholderLayout layout;
    for (const BannerView* b : ads.VisibleBanners()) {
        // A banner larger than the screen is cut to it, so x and y below cannot go negative.
        float w = std::min(static_cast<float>(b->size().width) * pointScale, screenWidth);
        float h = std::min(static_cast<float>(b->size().height) * pointScale, screenHeight);
        float y = b->position() == AdPosition::Bottom ? screenHeight - h : 0;
        // Centred: 640 wide on a 1080 screen starts at 220.
        layout.banners.push_back({{(screenWidth - w) / 2, y, w, h},
                                  "AD PLACEHOLDER - banner " + b->adUnitId()});
    }
    if (const FullScreenAd* ad = ads.OnScreen()) {
        layout.covered = true;
        layout.cover = {0, 0, screenWidth, screenHeight};
        float size = CloseButtonPoints * pointScale;
        float margin = CloseMarginPoints * pointScale;
        // At scale 2 on a 1080 screen the button is 116 wide and starts at 940.
        layout.closeButton = {screenWidth - margin - size, margin, size, size};
        const char* kind = ad->format() == AdFormat::RewardedVideo ? "rewarded video" : "interstitial";
        layout.coverLabel = std::string("AD PLACEHOLDER - ") + kind + " " + ad->adUnitId();
    }
    return layout;
}

}  // namespace pa
