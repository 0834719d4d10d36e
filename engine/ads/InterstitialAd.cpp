/*
 * Fixes the ad unit at construction, so a load passes just the request to StartLoad.
 */
#include "engine/ads/InterstitialAd.h"

namespace pa {

InterstitialAd::InterstitialAd(AdsService& sdk, int id, std::string adUnitId)
    : FullScreenAd(sdk, AdFormat::Interstitial, id, std::move(adUnitId)) {}

void InterstitialAd::LoadAd(const AdRequest& request) { StartLoad(request); }

}  // namespace pa
