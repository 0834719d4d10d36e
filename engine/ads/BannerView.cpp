/*
 * Keeps a banner's size, position and hidden flag. Show clears the flag only when an ad is loaded;
 * before that it changes nothing and is recorded as having no effect.
 */
#include "engine/ads/BannerView.h"

namespace pa {

BannerView::BannerView(AdsService& sdk, int id, std::string adUnitId, AdSize size,
                       AdPosition position)
    : Ad(sdk, AdFormat::Banner, id, std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest& request) { StartLoad(request); }

void BannerView::Show() {
    if (!loaded_) {
        Record(AdCall::Show, false);
        return;
    }
    hidden_ = false;
    Record(AdCall::Show);
}

void BannerView::Hide() {
    hidden_ = true;
    Record(AdCall::Hide);
}

}  // namespace pa
