#pragma once

#include <string>

#include "engine/ads/FullScreenAd.h"

namespace pa {

// The one rewarded-video object of the ads service; each load names its ad unit.
class RewardBasedVideoAd : public FullScreenAd {
public:
    void LoadAd(const AdRequest& request, const std::string& adUnitId);

private:
    friend class AdsService;
    RewardBasedVideoAd(AdsService& sdk, int id);
};

}  // namespace pa
