/*
 * Loads each kind of ad from OnStart, keeps the resulting handles, and later forwards show and
 * hide calls to them. Describe registers the ad unit ids, the initial banner choice and the
 * callable methods under string names, and OnStart schedules the first banner decision by such a
 * name.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/World.h"

namespace pa::game {

void AdsManager::Describe(TypeBuilder<AdsManager>& t) {
    t.Field("bannerAdUnitId", &AdsManager::bannerAdUnitId);
    t.Field("interstitialAdUnitId", &AdsManager::interstitialAdUnitId);
    t.Field("rewardedAdUnitId", &AdsManager::rewardedAdUnitId);
    t.Field("showInitial", &AdsManager::showInitial);
    t.Operation("InitialBannerShow", &AdsManager::InitialBannerShow);
    t.Operation("ShowBanner", &AdsManager::ShowBanner);
    t.Operation("HideBanner", &AdsManager::HideBanner);
    t.Operation("ShowInterstitial", &AdsManager::ShowInterstitial);
    t.Operation("ShowVideo", &AdsManager::ShowVideo);
}

void AdsManager::OnStart() {
    // Fetched before RequestRewardBasedVideo, which dereferences this pointer directly.
    rewardBasedVideo = &AdsService::Of(world()).RewardBasedVideo();
    RequestBanner();
    RequestInterstitial();
    RequestRewardBasedVideo();
    CallLater("InitialBannerShow", 1);
}

void AdsManager::RequestBanner() {
    AdsService& sdk = AdsService::Of(world());
    // Assigning a new banner gives up this component's share of any earlier one.
    bannerView = sdk.CreateBanner(bannerAdUnitId, AdSize::Banner(), AdPosition::Bottom);
    bannerView->LoadAd(sdk.BuildRequest());
}

void AdsManager::RequestInterstitial() {
    AdsService& sdk = AdsService::Of(world());
    interstitial = sdk.CreateInterstitial(interstitialAdUnitId);
    interstitial->LoadAd(sdk.BuildRequest());
}

void AdsManager::RequestRewardBasedVideo() {
    AdsService& sdk = AdsService::Of(world());
    rewardBasedVideo->LoadAd(sdk.BuildRequest(), rewardedAdUnitId);
}

// Runs one second after OnStart and overrides earlier calls: with showInitial false, a banner
// shown during that second is hidden again here.
void AdsManager::InitialBannerShow() {
    if (showInitial) ShowBanner();
    else HideBanner();
}

void AdsManager::ShowBanner() {
    if (bannerView) bannerView->Show();
}

void AdsManager::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AdsManager::ShowInterstitial() {
    if (interstitial) interstitial->Show();
}

void AdsManager::ShowVideo() {
    if (rewardBasedVideo) rewardBasedVideo->Show();
}

PA_REGISTER_COMPONENT(AdsManager)

}  // namespace pa::game
