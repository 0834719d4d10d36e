/*
 * Stores the ad unit named by each load before calling StartLoad; construction leaves it empty.
 */
#include "engine/ads/RewardBasedVideoAd.h"

namespace pa {

RewardBasedVideoAd::RewardBasedVideoAd(AdsService& sdk, int id)
    : FullScreenAd(sdk, AdFormat::RewardedVideo, id, {}) {}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    adUnitId_ = adUnitId;
    StartLoad(request);
}

}  // namespace pa
