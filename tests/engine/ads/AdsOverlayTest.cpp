/*
 * Checks the ad overlay without a window, through its layout, its draw items and the taps it takes
 * from the game. AdsOverlayScene puts a banner and an interstitial over a full-screen game button.
 * The service holds which ads are up, Layout turns that into rectangles, and DrawItems turns the
 * rectangles into a list painted from first to last, so order in the list means depth. Taps go
 * through the same UI as the game's, and the button's click count tells who received them. A
 * layout is a snapshot and has to be taken again after an ad is shown or hidden.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/AdsOverlay.h"
#include "engine/ads/AdsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextRasterizer.h"
#include "tests/engine/ui/UITestScene.h"

namespace pa::test {
namespace {

// Edges count as inside. For a strip at 480, 670 of 320 x 50, an item reaching exactly to 800, 720
// still passes.
bool Inside(const UIDrawItem& item, const ScreenRect& r) {
    return item.min.x >= r.x && item.min.y >= r.y && item.max.x <= r.x + r.width && item.max.y <= r.y + r.height;
}
// Exact float equality, with no tolerance: the item has to be the rectangle itself and not merely
// close to it. This lets the tests find the strip, the cover and the close button in a list by
// their shape.
bool Covers(const UIDrawItem& item, const ScreenRect& r) {
    return item.min.x == r.x && item.min.y == r.y && item.max.x == r.x + r.width && item.max.y == r.y + r.height;
}
// Keeps the draw order and leaves out items of other kinds.
std::vector<std::string> Texts(const UIDrawList& list) {
    std::vector<std::string> out;
    for (const UIDrawItem& i : list)
        if (i.kind == UIDrawItem::Kind::Text) out.push_back(i.text);
    return out;
}

// The window's ads over a 1280 x 720 UI: a banner and an interstitial, loaded, and under them a
// full-screen button of the game, so a tap that the ads should swallow would show as a click.
class AdsOverlayScene : public UIScene {
public:
    // Members are initialised in the order of declaration. ads has to stay above banner and
    // interstitial, which are created from it.
    AdsService& ads = AdsService::Of(world);
    AdsOverlay& overlay = AdsOverlay::Attach(world);
    std::shared_ptr<BannerView> banner = ads.CreateBanner("menu-banner", AdSize::Banner(), AdPosition::Bottom);
    std::shared_ptr<InterstitialAd> interstitial = ads.CreateInterstitial("menu-interstitial");
    SceneObject& gameButton = Place("Play", {0.5f, 0.5f}, {1280, 720});
    int gameClicks = 0;

    // The click listener captures this, so the scene must stay where it was built. Both ads are
    // loaded here, but the interstitial waits for Show, while the banner appears by itself once
    // its load arrives.
    AdsOverlayScene() {
        gameButton.AddComponent<Image>();
        gameButton.AddComponent<Button>()->onClick.AddListener([this] { ++gameClicks; });
        banner->LoadAd(ads.BuildRequest());
        interstitial->LoadAd(ads.BuildRequest());
        RunFrames(30);  // the loads arrive
    }
    AdsPlaceholderLayout Layout() const { return overlay.Layout(ui.screenSize()); }
    // There is no move between press and release, so two different points stand for a finger that
    // slid from one to the other.
    void Tap(Vec2 down, Vec2 up) {
        Press(0, down);
        Release(0, up);
    }
};

// The fixture is itself a scene, and each test gets a new one with its ads already loaded.
class AdsOverlayTest : public ::testing::Test, public AdsOverlayScene {};

TEST_F(AdsOverlayTest, DrawsAMarkedStripInsideEachBannerAndNothingWithoutAds) {
    const AdsPlaceholderLayout layout = Layout();
    ASSERT_EQ(layout.banners.size(), 1u);
    const ScreenRect& strip = layout.banners[0].rect;
    const UIDrawList items = AdsOverlay::DrawItems(layout, 1);
    ASSERT_FALSE(items.empty());
    EXPECT_TRUE(Covers(items.front(), strip)) << "the strip's own background fills the banner";
    EXPECT_EQ(items.front().color.a, 1.0f);
    for (const UIDrawItem& i : items) EXPECT_TRUE(Inside(i, strip)) << i.text;
    const auto texts = Texts(items);
    for (const std::string& expected : {std::string("AD"), std::string("Test banner"), layout.banners[0].label})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;

    // What the UI draws: the game's own items first, the banner's last, over them.
    const UIDrawList frame = ui.BuildDrawList();
    // At least one item must belong to the game, or "over them" would prove nothing.
    ASSERT_GE(frame.size(), items.size() + 1);
    // The overlay's items are the tail of the frame's list, so this index is the first of them,
    // the strip's background. With 10 items in the frame and 6 from the overlay it would be item
    // 4.
    EXPECT_TRUE(Covers(frame[frame.size() - items.size()], strip));

    banner->Hide();
    EXPECT_TRUE(AdsOverlay::DrawItems(Layout(), 1).empty());
    // The banner is shown again only after the overlay is gone. A visible banner with nothing
    // drawn for it can then be explained by the missing overlay alone.
    AdsOverlay::Detach(world);
    banner->Show();
    EXPECT_EQ(ui.BuildDrawList().size(), frame.size() - items.size()) << "a detached overlay draws nothing";
}

TEST_F(AdsOverlayTest, AFullScreenAdCoversEverythingWithItsCloseButtonOnTop) {
    interstitial->Show();
    const AdsPlaceholderLayout layout = Layout();
    ASSERT_TRUE(layout.covered);
    const UIDrawList items = AdsOverlay::DrawItems(layout, 1);
    // The banner still shows below the cover (the SDK does not hide it), the cover over it.
    auto cover = std::find_if(items.begin(), items.end(), [&](const UIDrawItem& i) { return Covers(i, layout.cover); });
    ASSERT_NE(cover, items.end());
    EXPECT_EQ(cover->color.a, 1.0f) << "nothing of the game shows through";
    // Whatever comes before the cover is painted below it, and that may only be the banner.
    EXPECT_TRUE(std::all_of(items.begin(), cover, [&](const UIDrawItem& i) { return Inside(i, layout.banners[0].rect); }));

    // The search starts at the cover, so a match is also proof that the button is painted above
    // it.
    auto close = std::find_if(cover, items.end(), [&](const UIDrawItem& i) { return Covers(i, layout.closeButton); });
    ASSERT_NE(close, items.end()) << "the close button is drawn where it is pressed";
    EXPECT_TRUE(std::all_of(close, items.end(), [&](const UIDrawItem& i) { return Inside(i, layout.closeButton); }))
        << "nothing is drawn over the close button but its own mark";
    const auto closeTexts = Texts(UIDrawList(close, items.end()));
    // The multiplication sign is the button's mark and the only text from the button onwards.
    EXPECT_EQ(closeTexts, std::vector<std::string>{"\u00d7"});
    const auto texts = Texts(items);
    EXPECT_NE(std::find(texts.begin(), texts.end(), layout.coverLabel), texts.end());

    // Twice the point scale: the close button doubles, and so does its mark.
    const AdsPlaceholderLayout big = AdsPlaceholderLayout::Of(ads, 2560, 1440, 2);
    const UIDrawList bigItems = AdsOverlay::DrawItems(big, 2);
    EXPECT_TRUE(std::any_of(bigItems.begin(), bigItems.end(), [&](const UIDrawItem& i) { return Covers(i, big.closeButton); }));
    // The mark comes last in both lists, so the two back items are the same mark at scales 1 and
    // 2.
    EXPECT_FLOAT_EQ(bigItems.back().fontPixels, 2 * items.back().fontPixels);
}

// The cover's card on any window from a low landscape one to a portrait one: each text, set in
// the real font and wrapped as the painter wraps it, fits its row, and no row meets another.
TEST_F(AdsOverlayTest, TheCoverCardsRowsStayApartOnEveryScreen) {
    interstitial->Show();
    TextRasterizer font(std::filesystem::path(PA_SOURCE_ASSETS) / "fonts");
    ASSERT_TRUE(font.ok()) << font.error();
    for (Vec2 screen : {Vec2(640, 360), Vec2(800, 600), Vec2(1280, 720), Vec2(2560, 1080), Vec2(450, 800), Vec2(390, 844)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
        const AdsPlaceholderLayout layout = AdsPlaceholderLayout::Of(ads, screen.x, screen.y, 1);
        ASSERT_TRUE(layout.covered);
        const UIDrawList items = AdsOverlay::DrawItems(layout, 1);
        auto cover = std::find_if(items.begin(), items.end(), [&](const UIDrawItem& i) { return Covers(i, layout.cover); });
        std::vector<UIDrawItem> rows;
        // Starting at the cover leaves out the banner's texts, and the mark of the close button is
        // skipped. If no cover was found the loop does not run and the row count below fails.
        for (auto i = cover; i != items.end(); ++i)
            if (i->kind == UIDrawItem::Kind::Text && !Inside(*i, layout.closeButton)) rows.push_back(*i);
        ASSERT_GE(rows.size(), 4u) << "the badge, the title, the placement and the hint";
        for (size_t a = 0; a < rows.size(); ++a) {
            const UIDrawItem& row = rows[a];
            const Vec2 room = row.max - row.min;
            // The font takes whole pixels, so the size is rounded, and the wrap width is kept at 1
            // or more for a row with no room.
            auto picture = font.Render(row.text, static_cast<int>(std::lround(row.fontPixels)), row.bold,
                                       std::max(1, static_cast<int>(room.x)), row.alignment);
            ASSERT_NE(picture, nullptr) << row.text;
            // One pixel of slack for that rounding and for the cut-off fraction of the width.
            EXPECT_LE(picture->height, room.y + 1) << row.text << " runs out of its row";
            EXPECT_LE(picture->width, room.x + 1) << row.text;
            // Comparing with earlier rows only meets each pair once: four rows give six
            // comparisons. Rows may touch, since equal edges pass.
            for (size_t b = 0; b < a; ++b)
                EXPECT_TRUE(row.min.y >= rows[b].max.y || row.max.y <= rows[b].min.y)
                    << row.text << " meets " << rows[b].text;
        }
    }
}

TEST_F(AdsOverlayTest, OnlyATapOnTheCloseButtonClosesAndTheGameNeverSeesTapsOnAds) {
    // The fixture's own scene serves only to measure. The interstitial must be shown before the
    // layout is taken, as the close button's place is read from the covered layout. The points
    // stay valid for the scenes below, which are built the same way.
    const ScreenRect close = [&] {
        interstitial->Show();
        return Layout().closeButton;
    }();
    const ScreenRect strip = Layout().banners[0].rect;
    const Vec2 onClose(close.x + close.width / 2, close.y + close.height / 2);
    const Vec2 offClose(close.x - 30, close.y + close.height / 2);
    const Vec2 onStrip(strip.x + strip.width / 2, strip.y + strip.height / 2);
    const Vec2 middle(640, 300);

    struct Case {
        const char* name;
        bool showInterstitial;
        Vec2 down, up;
        bool closes;
        int gameClicks;
    };
    // Closing needs both ends of the tap on the button, hence the two slid rows. The last row is
    // the counter-check: beside the banner the game does get its click, so the zeros above it are
    // the work of the ads.
    const Case cases[] = {
        {"tap on the close button", true, onClose, onClose, true, 0},
        {"tap beside the close button", true, offClose, offClose, false, 0},
        {"slid off the close button", true, onClose, offClose, false, 0},
        {"slid onto the close button", true, offClose, onClose, false, 0},
        {"tap on the cover", true, middle, middle, false, 0},
        {"tap on the banner", false, onStrip, onStrip, false, 0},
        {"tap beside the banner", false, middle, middle, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each row, so clicks and held pointers do not carry over.
        AdsOverlayScene fresh;
        if (c.showInterstitial) fresh.interstitial->Show();
        fresh.Tap(c.down, c.up);
        // With an interstitial shown, the screen is empty exactly when the row closes it. Without
        // one, both values are false and equal, which expects an empty screen as well.
        EXPECT_EQ(fresh.ads.OnScreen() == nullptr, c.showInterstitial == c.closes);
        EXPECT_EQ(fresh.gameClicks, c.gameClicks);
        // Closed or not, the cover leaves no press behind on the game: the next tap is the game's.
        fresh.ads.CloseOnScreen();
        fresh.banner->Hide();
        fresh.Tap(middle, middle);
        EXPECT_EQ(fresh.gameClicks, c.gameClicks + 1);
    }
}

TEST_F(AdsOverlayTest, TheCoverLetsGoOfWhatTheGameHeldAndLeavesItAlone) {
    SceneObject& stick = Place("Stick", {0.5f, 0.5f}, {200, 200}, {0, -200});
    Joystick* joystick = stick.AddComponent<Joystick>();
    stick.AddComponent<Image>();
    // The stick's centre is 200 above the middle of the screen, at 640, 160. Moving the finger
    // from there to 700 gives an axis of 60, so the axis counts pixels and is not scaled to 1.
    Press(1, {640, 160});
    MoveTo(1, {700, 160});
    ASSERT_TRUE(joystick->isDragged());
    ASSERT_EQ(joystick->horizontalVirtualAxis(), 60);

    interstitial->Show();
    // The held stick is let go during a frame, not inside Show, so one frame has to pass first.
    RunFrames(1);
    EXPECT_FALSE(joystick->isDragged());
    EXPECT_EQ(joystick->horizontalVirtualAxis(), 0);
    // Finger 1 is still down. Its further moves must not take up the drag again, and it is lifted
    // at the middle of the game's button, where a click would be most likely.
    MoveTo(1, {720, 160});
    Release(1, {640, 360});
    EXPECT_FALSE(joystick->isDragged());
    EXPECT_EQ(gameClicks, 0) << "a finger held through the cover does not click when lifted";
}

}  // namespace
}  // namespace pa::test
