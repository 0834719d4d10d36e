/*
 * Runs the ads manager against the engine's AdsService and compares the calls that service
 * records. The manager requests its ads in its first frame and settles whether the banner shows
 * one second later; later show and hide calls act on those same ads. Tests therefore set the
 * manager's fields before running frames, let start-up pass, mark the length of the call log and
 * compare what follows the mark.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/AdsService.h"
#include "game/ads/AdsManager.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

using game::AdsManager;
using Lines = std::vector<std::string>;

class AdsManagerTest : public WorldFixture {
protected:
    void SetUp() override { world.AddService(std::make_unique<AdsService>()); }
    // The fields are filled in before any frame runs, because start-up reads them in the first
    // one. An empty prefix leaves the ad unit ids at their defaults.
    AdsManager& Manager(bool showInitial, std::string idPrefix = "unit-") {
        auto* m = world.CreateObject("Ads").AddComponent<AdsManager>();
        m->showInitial = showInitial;
        if (!idPrefix.empty()) {
            m->bannerAdUnitId = idPrefix + "banner";
            m->interstitialAdUnitId = idPrefix + "interstitial";
            m->rewardedAdUnitId = idPrefix + "video";
        }
        return *m;
    }
    AdsService& Ads() { return AdsService::Of(world); }
    // The start is limited to the length of the log, so a mark beyond the end gives an empty list
    // instead of an invalid iterator.
    Lines CallsSince(size_t from) {
        Lines all = Ads().calls().Lines();
        return Lines(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
    }
    // Counts records, while CallsSince uses the number as an index into the lines; the two fit
    // together as long as a record makes one line.
    size_t CallCount() { return Ads().calls().records().size(); }
};

TEST_F(AdsManagerTest, StartUpRequestsEachAdOnceAndSettlesTheBannerASecondLater) {
    for (bool showInitial : {true, false}) {
        SCOPED_TRACE(showInitial ? "showInitial" : "hidden initially");
        // A fresh world per case restarts the object and request numbers, so both cases can share
        // one list of calls.
        World w(1);
        AdsService& ads = w.AddService(std::make_unique<AdsService>());
        auto* m = w.CreateObject("Ads").AddComponent<AdsManager>();
        m->bannerAdUnitId = "unit-banner";
        m->interstitialAdUnitId = "unit-interstitial";
        m->rewardedAdUnitId = "unit-video";
        m->showInitial = showInitial;
        // Start-up runs in the first frame; the banner is settled one second after it.
        const double settled = FrameDt + 1.0;
        while (w.time().time < settled - 0.05) w.Frame(FrameDt);
        // Checked 0.05 seconds before the banner is settled, and in both cases: a manager that
        // starts hidden still has its banner on screen until then.
        ASSERT_EQ(ads.VisibleBanners().size(), 1u) << "loaded banners show by themselves";
        while (w.time().time < settled - 1e-6) w.Frame(FrameDt);

        // Numbers after # are shared by the three kinds of ad in order of creation, while req
        // counts requests separately. The loads finish after the last request has gone out, and
        // just the final line depends on showInitial.
        Lines expected = {
            "GetRewardedVideo RewardedVideo#1",
            "CreateBanner Banner#2 unit=unit-banner",
            "BuildRequest req=1",
            "Load Banner#2 req=1",
            "CreateInterstitial Interstitial#3 unit=unit-interstitial",
            "BuildRequest req=2",
            "Load Interstitial#3 req=2",
            "BuildRequest req=3",
            "Load RewardedVideo#1 unit=unit-video req=3",
            "Loaded RewardedVideo#1",
            "Loaded Banner#2",
            "Loaded Interstitial#3",
            showInitial ? "Show Banner#2" : "Hide Banner#2",
        };
        EXPECT_EQ(ads.calls().Lines(), expected);
        const auto& records = ads.calls().records();
        EXPECT_NEAR(records.front().time, FrameDt, 1e-6) << "requests go out at start-up";
        EXPECT_NEAR(records.back().time, settled, 1e-4);
        EXPECT_EQ(ads.VisibleBanners().size(), showInitial ? 1u : 0u);
    }
}

TEST_F(AdsManagerTest, TheBannerIsPlacedAtTheBottomInTheStandardSize) {
    Manager(true);
    // Long enough to cover the start-up frame and the second after it, so the settling call cannot
    // fall among those checked later.
    RunFor(1.5f);
    auto banners = Ads().VisibleBanners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]->position(), AdPosition::Bottom);
    EXPECT_EQ(banners[0]->size(), AdSize::Banner());
}

TEST_F(AdsManagerTest, ShowAndHideReuseTheAdsOfStartUp) {
    AdsManager& m = Manager(false);
    RunFor(1.5f);
    size_t from = CallCount();
    m.ShowBanner();
    EXPECT_EQ(Ads().VisibleBanners().size(), 1u);
    m.HideBanner();
    m.ShowBanner();
    m.ShowInterstitial();
    m.ShowInterstitial();
    Ads().CloseOnScreen();
    m.ShowVideo();
    // The second interstitial request comes while the first is still on screen and is logged
    // without effect. The numbers stay 2, 3 and 1, which shows that nothing was created or loaded
    // again.
    EXPECT_EQ(CallsSince(from), (Lines{"Show Banner#2", "Hide Banner#2", "Show Banner#2",
                                       "Show Interstitial#3", "Show Interstitial#3 (no effect)",
                                       "Close Interstitial#3", "Show RewardedVideo#1"}));
}

TEST_F(AdsManagerTest, FailedLoadsDoNotStopShowRequestsFromBeingPassedOn) {
    AdsManager& m = Manager(true, "");  // empty ad unit ids, passed on unchanged
    RunFor(1.5f);
    Lines calls = Ads().calls().Lines();
    EXPECT_EQ(calls[1], "CreateBanner Banner#2 unit=");
    // One failed load for each of the banner, the interstitial and the video.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& l) { return l.starts_with("LoadFailed"); }),
              3);
    size_t from = CallCount();
    m.ShowBanner();
    m.ShowInterstitial();
    m.ShowVideo();
    EXPECT_EQ(CallsSince(from), (Lines{"Show Banner#2 (no effect)", "Show Interstitial#3 (no effect)",
                                       "Show RewardedVideo#1 (no effect)"}));
}

TEST_F(AdsManagerTest, RequestsBeforeStartUpAreSkipped) {
    AdsManager& m = Manager(true);
    m.ShowBanner();
    m.HideBanner();
    m.ShowInterstitial();
    m.ShowVideo();
    // No frame has run, so the manager has no ads yet, and its calls must return without reaching
    // the service.
    EXPECT_EQ(CallCount(), 0u);
}

}  // namespace
}  // namespace pa::test
