/*
 * Loads the real help scene from the source assets and checks that its three pages can be stepped
 * through and read. The fixture installs the services, loads the scene and finds its HowToPlay;
 * the tests then switch pages by key or by call and inspect tabs, pages and on-screen rectangles.
 * Pages are numbered 0 touch, 1 keys and 2 gamepad throughout.
 */
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/content/ContentLoader.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"
#include "game/menus/HowToPlay.h"
#include "game/state/UniversalFunction.h"
#include "support/ScreenTap.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

using game::HowToPlay;

// Sums the differences of red, green and blue, so it runs from 0 to 3 for channels between 0 and
// 1. Alpha is left out.
float ColourDistance(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// The shipped help screen.
class HowToPlayTest : public WorldFixture {
protected:
    ContentLoader content{PA_SOURCE_ASSETS};
    HowToPlay* help = nullptr;

    void SetUp() override {
        game::UniversalFunction::ResetForTests();
        // Installed before the scene is loaded, so that its components find the services when they
        // start.
        InstallPlayServices(world, {.layers = content.layers()});
        world.SetSceneSource(content.SceneSource());
        world.LoadSceneNow("help");
        RunFor(1.5f);
        help = world.FindActive<HowToPlay>().at(0);
    }
    void TearDown() override { game::UniversalFunction::ResetForTests(); }

    // Press and release each get a frame of their own, so that the same key twice in a row counts
    // as two presses.
    void Press(Key key) {
        Input::Of(world).QueueKey(key, true);
        RunFrames(1);
        Input::Of(world).QueueKey(key, false);
        RunFrames(1);
    }
    SceneObject* Page(int page) {
        return (page == 0 ? help->touchPage : page == 1 ? help->keysPage : help->gamepadPage).get();
    }
    Image* Tab(int page) { return (page == 0 ? help->touchTab : page == 1 ? help->keysTab : help->gamepadTab).get(); }
};

// The tab of the page shown stands out from the others, and the keys (or a gamepad's pad) step
// between the pages as the tabs do.
TEST_F(HowToPlayTest, TheShownPagesTabStandsOutAndLeftAndRightStepBetweenPages) {
    struct Step {
        Key key;
        int page;
    };
    // Puts the screen on page 0, which the expected pages below count from.
    help->ShowTouch();
    // The ends do not wrap: Right on page 2 stays there, and so does Left on page 0. A and D act
    // as Left and Right.
    const Step steps[] = {{Key::Right, 1}, {Key::Right, 2}, {Key::Right, 2}, {Key::Left, 1},
                          {Key::A, 0},     {Key::Left, 0},  {Key::D, 1}};
    for (const Step& s : steps) {
        Press(s.key);
        EXPECT_EQ(help->shownPage(), s.page);
        for (int page = 0; page < 3; ++page) {
            SCOPED_TRACE(page);
            ASSERT_NE(Tab(page), nullptr);
            EXPECT_EQ(Page(page)->activeSelf(), page == s.page);
            if (page != s.page)
                EXPECT_GT(ColourDistance(Tab(page)->color, Tab(s.page)->color), 0.4f) << "the shown tab barely shows";
        }
    }
}

// Every page's rows end above the paragraph under them, and the paragraph's lines fit its box.
TEST_F(HowToPlayTest, NoPageRunsIntoTheParagraphBelowIt) {
    SceneObject* modes = help->object().Find("Modes");
    ASSERT_NE(modes, nullptr);
    const Text* paragraph = modes->GetComponent<Text>();
    TextRasterizer font(std::filesystem::path(PA_SOURCE_ASSETS) / "fonts");
    ASSERT_TRUE(font.ok()) << font.error();
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        page == 0 ? help->ShowTouch() : page == 1 ? help->ShowKeys() : help->ShowGamepad();
        RunFrames(1);
        const std::optional<UIRectArea> box = OnScreenRect(world, modes);
        ASSERT_TRUE(box);
        // The screen is laid out at the reference size here, so screen pixels are the font's.
        const auto picture = font.Render(paragraph->text, paragraph->fontSize, paragraph->bold,
                                         static_cast<int>(box->max.x - box->min.x), paragraph->alignment);
        ASSERT_TRUE(picture);
        // The text is centred vertically in its box and y grows downwards. A box from 100 to 200
        // with a picture 60 high gives 150 - 30 = 120, and each row must end at or above that.
        const float textTop = (box->min.y + box->max.y) / 2 - static_cast<float>(picture->height) / 2;
        // One pixel of slack covers the rounding of the picture to whole pixels.
        EXPECT_LE(static_cast<float>(picture->height), box->max.y - box->min.y + 1) << "the paragraph overflows";
        for (SceneObject* row : Page(page)->children()) {
            const std::optional<UIRectArea> r = OnScreenRect(world, row);
            ASSERT_TRUE(r);
            EXPECT_LE(r->max.y, textTop) << row->name << " runs into the paragraph";
        }
    }
}

}  // namespace
}  // namespace pa::test
