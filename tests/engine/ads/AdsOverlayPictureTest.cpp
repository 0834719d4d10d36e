/*
 * Draws the ad placeholders in a real window and judges them by single pixels read back from the
 * picture. The camera clears to pure blue, so a blue pixel means nothing was drawn there. The test
 * is one sequence on one world: load both ads, see the banner, show the interstitial, tap it
 * closed. Sample points come from the overlay's own layout, not from fixed coordinates.
 */
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ads/AdsOverlay.h"
#include "engine/ads/AdsService.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "engine/window/Window.h"
#include "support/GlWindowFixture.h"

namespace pa::test {
namespace {

// The placeholders as a real window shows them.
class AdsOverlayPictureTest : public GlWindowFixture {
protected:
    AdsOverlayPictureTest() : GlWindowFixture("ads test", 640, 360) {}

    void SetUp() override {
        GlWindowFixture::SetUp();
        // A skip raised in the base SetUp only leaves that function, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        SceneObject& camera = world->CreateObject("Camera");
        camera.AddComponent<Camera>()->clearColor = {0, 0, 1, 1};
    }

    Picture Render(const std::string& name) { return RenderFrame("ads-" + name); }
    // Cuts the position down to a whole pixel and scales bytes from 0..255 to 0..1; alpha is not
    // read and is reported as 1.
    static Color At(const Picture& p, Vec2 pixel) {
        const std::uint8_t* px = p.Pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1};
    }
    // The two tests cannot both hold for one pixel: a marker needs blue below 0.3, the clear
    // colour blue above 0.95. The margins leave room for rounding and blending.
    static bool IsMarker(Color c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.3f; }
    static bool IsClear(Color c) { return c.r < 0.05f && c.g < 0.05f && c.b > 0.95f; }
};

TEST_F(AdsOverlayPictureTest, BannerAndInterstitialShowAndATapClosesTheInterstitial) {
    ASSERT_NE(AdsOverlay::Of(*world), nullptr) << "the window lays the ads over its UI";
    AdsService& ads = AdsService::Of(*world);
    auto banner = ads.CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
    auto interstitial = ads.CreateInterstitial("i");
    banner->LoadAd(ads.BuildRequest());
    interstitial->LoadAd(ads.BuildRequest());
    // Thirty frames of 1/60 make half a second of game time, in which both requested ads can
    // finish loading.
    for (int i = 0; i < 30; ++i) world->Frame(1.0f / 60);

    Picture withBanner = Render("banner");
    // The layout is asked for in drawable pixels, the same units the picture is sampled in.
    const Vec2 screen = window->drawableSize();
    const AdsPlaceholderLayout layout = AdsOverlay::Of(*world)->Layout(screen);
    ASSERT_EQ(layout.banners.size(), 1u);
    const ScreenRect& strip = layout.banners[0].rect;
    // One pixel inside the left edge at half height lands on the frame; four pixels outside it
    // must still be scene.
    EXPECT_TRUE(IsMarker(At(withBanner, {strip.x + 1, strip.y + strip.height / 2}))) << "the strip's frame";
    EXPECT_TRUE(IsClear(At(withBanner, {strip.x - 4, strip.y + strip.height / 2})));
    EXPECT_TRUE(IsClear(At(withBanner, {screen.x / 2, screen.y / 2})));

    interstitial->Show();
    Picture covered = Render("interstitial");
    const AdsPlaceholderLayout shown = AdsOverlay::Of(*world)->Layout(screen);
    // The close button's rectangle is used below, so the test stops here if the cover is not up.
    ASSERT_TRUE(shown.covered);
    const ScreenRect& close = shown.closeButton;
    EXPECT_FALSE(IsClear(At(covered, {screen.x * 0.1f, screen.y / 2}))) << "the cover hides the scene";
    EXPECT_TRUE(IsMarker(At(covered, {close.x + 4, close.y + 4})));

    // A tap in the middle of the close button, in the input's reference pixels.
    const Vec2 tap = Vec2(close.x + close.width / 2, close.y + close.height / 2) /
                     CanvasScaleFactor(screen, Vec2(1280, 720), 0.5f);
    Input& input = Input::Of(*world);
    // Press and release are queued on either side of a frame, so they do not arrive together as
    // input of the same frame.
    input.QueuePointer(Input::PointerAction::Down, 0, tap);
    world->Frame(1.0f / 60);
    input.QueuePointer(Input::PointerAction::Up, 0, tap);
    Picture after = Render("closed");
    EXPECT_EQ(ads.OnScreen(), nullptr);
    EXPECT_TRUE(IsClear(At(after, {screen.x * 0.1f, screen.y / 2})));
    // Uses the strip measured before the interstitial opened, so the banner must also be back in
    // the same place.
    EXPECT_TRUE(IsMarker(At(after, {strip.x + 1, strip.y + strip.height / 2}))) << "the banner stays";
}

}  // namespace
}  // namespace pa::test
