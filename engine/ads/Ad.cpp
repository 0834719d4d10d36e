/*
 * Runs an ad's simulated fetch. StartLoad sets a due time on the service's real-time clock, and
 * the service's BeginFrame calls FinishLoad once that time is reached.
 */
#include "engine/ads/Ad.h"

#include "engine/ads/AdsService.h"

namespace pa {

Ad::Ad(AdsService& sdk, AdFormat format, int id, std::string adUnitId)
    : sdk_(sdk), adUnitId_(std::move(adUnitId)), format_(format), id_(id) {}

void Ad::StartLoad(const AdRequest& request) {
    Record(AdCall::Load, true, request.id);
    loading_ = true;
    // Loading again before this time moves it later, so the two calls end in a single Loaded or
    // LoadFailed.
    loadDue_ = sdk_.realTime() + sdk_.loadDelay();
}

void Ad::FinishLoad() {
    loading_ = false;
    bool filled = !adUnitId_.empty();
    // A failed refresh keeps whatever was loaded before.
    if (filled) loaded_ = true;
    Record(filled ? AdCall::Loaded : AdCall::LoadFailed);
}

void Ad::Record(AdCall call, bool effective, int requestId) const {
    AdCallRecord r;
    r.call = call;
    r.hasAd = true;
    r.format = format_;
    r.adId = id_;
    r.adUnitId = adUnitId_;
    r.requestId = requestId;
    r.effective = effective;
    sdk_.Record(std::move(r));
}

}  // namespace pa
