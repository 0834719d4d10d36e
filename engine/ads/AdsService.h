#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdCallLog.h"
#include "engine/ads/AdTypes.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/core/WorldService.h"
#include "engine/math/Finite.h"

namespace pa {

class Trace;
class World;

// The mobile ads SDK as the game sees it. No ads network can be reached from here, so this is
// a stand-in with the same operations: banners, interstitials, the shared rewarded-video
// object, plain requests, load, show, hide. Loads "arrive" after `loadDelay` seconds of real
// time; every call is recorded with its time, so headless runs and tests can check what the
// game asked for and in which order.
//
// Ad objects live as long as the service: like the real SDK's, a banner created in one scene
// is not destroyed by the next scene, only hidden.
//
// Drawing is kept apart (see AdsPlaceholderLayout): the service only says what is on screen.
class AdsService : public WorldService {
public:
    static constexpr float DefaultLoadDelay = 0.5f;

    explicit AdsService(float loadDelay = DefaultLoadDelay);
    ~AdsService() override;

    static AdsService& Of(World& world);

    // SDK calls.
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position);
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId);
    RewardBasedVideoAd& RewardBasedVideo();
    AdRequest BuildRequest();

    // What is on screen now.
    std::vector<const BannerView*> VisibleBanners() const;
    FullScreenAd* OnScreen() const { return onScreen_; }
    // The close button of the full-screen ad on screen, if any.
    void CloseOnScreen();

    float loadDelay() const { return loadDelay_; }
    void SetLoadDelay(float seconds) { loadDelay_ = std::max(RequireFinite(seconds, "AdsService::SetLoadDelay"), 0.0f); }

    const AdCallLog& calls() const { return calls_; }
    AdCallLog& calls() { return calls_; }

    // The clock every record is stamped with: that of the current frame.
    double time() const { return time_; }
    double realTime() const { return realTime_; }
    void SyncClock(const World& world);

    // Completes the loads that are due.
    void BeginFrame(World& world) override;

private:
    friend class Ad;
    friend class FullScreenAd;
    void Record(AdCallRecord record);
    static void TraceCall(Trace& trace, const AdCallRecord& record);
    void SetOnScreen(FullScreenAd* ad) { onScreen_ = ad; }

    float loadDelay_;
    double time_ = 0;
    double realTime_ = 0;
    AdCallLog calls_;
    std::vector<std::shared_ptr<Ad>> ads_;  // creation order
    std::shared_ptr<RewardBasedVideoAd> rewardedVideo_;
    FullScreenAd* onScreen_ = nullptr;
    Trace* trace_ = nullptr;  // the world's, when the run writes one
    int nextAdId_ = 1;
    int nextRequestId_ = 1;
};

}  // namespace pa
