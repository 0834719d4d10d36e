/*
 * Keeps one showing per load and one ad on screen at a time, using the service's on-screen pointer
 * as the shared slot and recording refused calls too.
 */
#include "engine/ads/FullScreenAd.h"

#include "engine/ads/AdsService.h"

namespace pa {

void FullScreenAd::Show() {
    if (!loaded_ || displayed_ || sdk_.OnScreen()) {
        Record(AdCall::Show, false);
        return;
    }
    loaded_ = false;  // used up by this showing
    displayed_ = true;
    sdk_.SetOnScreen(this);
    Record(AdCall::Show);
}

void FullScreenAd::Close() {
    if (!displayed_) {
        Record(AdCall::Close, false);
        return;
    }
    displayed_ = false;
    // The slot is cleared only while it still points to this ad.
    if (sdk_.OnScreen() == this) sdk_.SetOnScreen(nullptr);
    Record(AdCall::Close);
}

}  // namespace pa
