/*
 * Drives the ad service frame by frame in a test world and checks when loads arrive, which shows
 * take effect, what covers the screen and where placeholders are drawn. The usual path is to
 * create an ad, load it with a built request, run frames until the load delay has passed, then
 * show it. Results are read from the ads, the service's call records and the trace. A full-screen
 * ad holds the screen until it is closed, so showing another means closing the first.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"

#include "engine/ads/AdsPlaceholderLayout.h"
#include "engine/ads/AdsService.h"
#include "support/TraceCapture.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

class AdsServiceTest : public WorldFixture {
protected:
    // The world owns the service. This reference is set up while the fixture is built, so each
    // test gets a new service and numbers such as Banner#1 start afresh.
    AdsService& ads = world.AddService(std::make_unique<AdsService>());

    // Frames at 60 per second until the default load delay has passed.
    void LetLoadsArrive() { RunFrames(30); }
    // Needs at least one record, since back() on an empty list is undefined. The newest entry may
    // be a call or a load result, so read it right after the step in question, before an arrival
    // replaces it.
    const AdCallRecord& Last() const { return ads.calls().records().back(); }
};

TEST_F(AdsServiceTest, IsInstalledOnceAndSharesOneRewardedVideo) {
    EXPECT_EQ(&AdsService::Of(world), &ads);
    EXPECT_EQ(world.Service<AdsService>(), &ads);
    EXPECT_EQ(&ads.RewardBasedVideo(), &ads.RewardBasedVideo());
}

TEST_F(AdsServiceTest, LoadsArriveAfterTheDelayInRealTimeEvenWhileThePauseHoldsGameTime) {
    world.time().timeScale = 0;
    auto banner = ads.CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
    banner->LoadAd(ads.BuildRequest());
    // At 60 frames per second 29 frames make about 0.483 s, just short of the delay; the 30th
    // brings real time to 0.5 s. Game time stays at 0 because the time scale is 0, so the record's
    // two clocks differ below.
    RunFrames(29);
    EXPECT_FALSE(banner->IsLoaded());
    EXPECT_FALSE(banner->IsVisible());
    RunFrames(1);
    EXPECT_TRUE(banner->IsLoaded());
    EXPECT_TRUE(banner->IsVisible()) << "a freshly loaded banner shows unless it was hidden";
    EXPECT_EQ(Describe(Last()), "Loaded Banner#1");
    EXPECT_NEAR(Last().realTime, 0.5, 1e-4);
    EXPECT_EQ(Last().time, 0.0);
}

// Empty unit ids are passed on unchanged, and the trace shows them: each call that names a unit
// has its "unit", an empty one included; calls on an ad that name none have no "unit".
TEST_F(AdsServiceTest, TheTraceShowsAnEmptyUnitIdWhereACallNamesOne) {
    TraceCapture capture{world};
    RunFrames(1);
    auto banner = ads.CreateBanner("", AdSize::Banner(), AdPosition::Bottom);
    auto interstitial = ads.CreateInterstitial("");
    // The object expression is evaluated before the arguments, so GetRewardedVideo is traced ahead
    // of BuildRequest. The rewarded video takes its unit at load time, while the banner got its
    // unit at creation and names none in its Load.
    ads.RewardBasedVideo().LoadAd(ads.BuildRequest(), "");
    banner->LoadAd(ads.BuildRequest());
    std::vector<std::string> seen;
    for (const auto& r : capture.Records("ad"))
        seen.push_back(r.at("call").get<std::string>() + (r.contains("unit") ? " unit=\"" + r.at("unit").get<std::string>() + "\"" : ""));
    EXPECT_EQ(seen, (std::vector<std::string>{"CreateBanner unit=\"\"", "CreateInterstitial unit=\"\"", "GetRewardedVideo", "BuildRequest",
                                              "Load unit=\"\"", "BuildRequest", "Load"}));
}

TEST_F(AdsServiceTest, ShowingAnAdThatIsNotLoadedDoesNothing) {
    struct Subject {
        const char* name;
        std::function<void()> load, show;
        std::function<bool()> showing;
    };
    auto banner = ads.CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
    auto interstitial = ads.CreateInterstitial("i");
    RewardBasedVideoAd& video = ads.RewardBasedVideo();
    std::vector<Subject> subjects = {
        {"banner", [&] { banner->LoadAd(ads.BuildRequest()); }, [&] { banner->Show(); },
         [&] { return banner->IsVisible(); }},
        {"interstitial", [&] { interstitial->LoadAd(ads.BuildRequest()); },
         [&] { interstitial->Show(); }, [&] { return interstitial->IsDisplayed(); }},
        {"rewarded video", [&] { video.LoadAd(ads.BuildRequest(), "v"); }, [&] { video.Show(); },
         [&] { return video.IsDisplayed(); }},
    };
    // Hidden first, so that a banner's own show-on-load cannot pass for an early Show.
    banner->Hide();
    for (auto& s : subjects) {
        SCOPED_TRACE(s.name);
        // An ignored show still adds a record, marked as not effective, so Last() sees this very
        // call.
        s.show();
        EXPECT_FALSE(Last().effective);
        s.load();
        s.show();  // still loading
        EXPECT_FALSE(Last().effective);
        LetLoadsArrive();
        EXPECT_FALSE(s.showing()) << "an ignored show is not remembered until the load";
        s.show();
        EXPECT_TRUE(Last().effective);
        EXPECT_TRUE(s.showing());
        // Clears the screen for the next subject: an interstitial left up would make the rewarded
        // video's show be refused.
        ads.CloseOnScreen();
    }
}

TEST_F(AdsServiceTest, AnInterstitialShowsAtMostOncePerLoad) {
    auto interstitial = ads.CreateInterstitial("i");
    interstitial->LoadAd(ads.BuildRequest());
    LetLoadsArrive();
    interstitial->Show();
    EXPECT_EQ(ads.OnScreen(), interstitial.get());
    interstitial->Show();
    EXPECT_FALSE(Last().effective) << "a second show reaches the ad already on screen";

    ads.CloseOnScreen();
    EXPECT_EQ(ads.OnScreen(), nullptr);
    EXPECT_FALSE(interstitial->IsLoaded());
    interstitial->Show();
    EXPECT_FALSE(interstitial->IsDisplayed()) << "used up by its first showing";

    interstitial->LoadAd(ads.BuildRequest());
    LetLoadsArrive();
    interstitial->Show();
    EXPECT_TRUE(interstitial->IsDisplayed());
}

TEST_F(AdsServiceTest, EscapeClosesTheFullScreenAdOnScreen) {
    auto interstitial = ads.CreateInterstitial("i");
    interstitial->LoadAd(ads.BuildRequest());
    LetLoadsArrive();
    Input& input = world.AddService(std::make_unique<Input>());
    // Escape goes down before the ad is shown and is not released, so the frame after Show runs
    // with the key still held. The release and press queued later make the fresh press that closes
    // the ad.
    input.QueueKey(Key::Escape, true);
    RunFrames(1);  // nothing on screen: Escape is the game's
    interstitial->Show();
    ASSERT_EQ(ads.OnScreen(), interstitial.get());
    RunFrames(1);
    EXPECT_EQ(ads.OnScreen(), interstitial.get()) << "only a fresh press closes it";
    input.QueueKey(Key::Escape, false);
    input.QueueKey(Key::Escape, true);
    RunFrames(2);
    EXPECT_EQ(ads.OnScreen(), nullptr);
}

TEST_F(AdsServiceTest, OneFullScreenAdCoversTheScreenAtATime) {
    auto interstitial = ads.CreateInterstitial("i");
    RewardBasedVideoAd& video = ads.RewardBasedVideo();
    interstitial->LoadAd(ads.BuildRequest());
    video.LoadAd(ads.BuildRequest(), "v");
    LetLoadsArrive();
    interstitial->Show();
    video.Show();
    EXPECT_FALSE(video.IsDisplayed());
    EXPECT_TRUE(video.IsLoaded()) << "a refused show does not use the ad up";
    ads.CloseOnScreen();
    // No second LoadAd is needed: the load that arrived earlier still counts once the interstitial
    // has gone.
    video.Show();
    EXPECT_EQ(ads.OnScreen(), &video);
}

TEST_F(AdsServiceTest, AnEmptyAdUnitIdFailsToLoad) {
    auto interstitial = ads.CreateInterstitial("");
    interstitial->LoadAd(ads.BuildRequest());
    LetLoadsArrive();
    EXPECT_EQ(Describe(Last()), "LoadFailed Interstitial#1");
    EXPECT_FALSE(interstitial->IsLoaded());
    interstitial->Show();
    EXPECT_FALSE(interstitial->IsDisplayed());
}

TEST_F(AdsServiceTest, PlaceholdersSitWhereTheAdsWould) {
    auto banner = ads.CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
    auto interstitial = ads.CreateInterstitial("i");
    banner->LoadAd(ads.BuildRequest());
    interstitial->LoadAd(ads.BuildRequest());
    LetLoadsArrive();

    struct Case {
        float width, height, scale;
        ScreenRect banner;
    };
    // The banner is 320 by 50 times the scale, centred on the bottom edge: at 1280 by 720, x is
    // (1280 - 320) / 2 = 480 and y is 720 - 50 = 670. At scale 2 it is 640 by 100 at (320, 620).
    // On a screen 300 wide its width is cut to 300 and x is 0, while the height stays 50.
    for (const Case& c : std::vector<Case>{{1280, 720, 1, {480, 670, 320, 50}},
                                           {1280, 720, 2, {320, 620, 640, 100}},
                                           {300, 600, 1, {0, 550, 300, 50}}}) {
        auto layout = AdsPlaceholderLayout::Of(ads, c.width, c.height, c.scale);
        ASSERT_EQ(layout.banners.size(), 1u);
        const ScreenRect& r = layout.banners[0].rect;
        EXPECT_FLOAT_EQ(r.x, c.banner.x);
        EXPECT_FLOAT_EQ(r.y, c.banner.y);
        EXPECT_FLOAT_EQ(r.width, c.banner.width);
        EXPECT_FLOAT_EQ(r.height, c.banner.height);
        EXPECT_FALSE(layout.covered);
    }

    banner->Hide();
    interstitial->Show();
    auto layout = AdsPlaceholderLayout::Of(ads, 1280, 720);
    EXPECT_TRUE(layout.banners.empty());
    ASSERT_TRUE(layout.covered);
    EXPECT_NE(layout.coverLabel.find("interstitial"), std::string::npos);
    // The exact size and place are left open: the button must contain its own centre, keep clear
    // of the middle of the screen and start in the right half.
    const ScreenRect& close = layout.closeButton;
    EXPECT_TRUE(close.Contains(close.x + close.width / 2, close.y + close.height / 2));
    EXPECT_FALSE(close.Contains(640, 360));
    EXPECT_GT(close.x, 640.0f) << "the close button sits at the top right";
}

}  // namespace
}  // namespace pa::test
