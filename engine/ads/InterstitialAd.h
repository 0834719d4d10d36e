#pragma once

#include "engine/ads/FullScreenAd.h"

namespace pa {

// An interstitial: a full-screen ad between two moments of play.
class InterstitialAd : public FullScreenAd {
public:
    void LoadAd(const AdRequest& request);

private:
    friend class AdsService;
    InterstitialAd(AdsService& sdk, int id, std::string adUnitId);
};

}  // namespace pa
