#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdsService.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

// The game's only contact with the ads SDK. At start-up it asks for a banner, an interstitial
// and a rewarded video, and a second later shows or hides the banner as the scene wants; after
// that it only passes show and hide requests on. It keeps no ad state of its own and never
// listens to the SDK: whether an ad actually loaded is the SDK's affair.
class AdsManager : public Component {
public:
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;

private:
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    RewardBasedVideoAd* rewardBasedVideo = nullptr;  // the SDK's shared object, not ours

public:
    bool showInitial = false;

    // Each does nothing before start-up has created the ads.
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowVideo();

    static void Describe(TypeBuilder<AdsManager>& t);
    void OnStart() override;

private:
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void InitialBannerShow();
};

}  // namespace pa::game
