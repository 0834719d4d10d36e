#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/TouchTarget.h"
#include "tests/engine/ui/UITestScene.h"

namespace pa::test {
namespace {

// Phones' screens in drawable pixels and their pixels per millimetre (a CSS pixel is about
// 1/160 inch on a phone, at the page's device-pixel ratio), and the desktop, which knows none.
struct Screen {
    const char* name;
    Vec2 pixels;
    float pixelsPerMillimetre;
    bool grows;  // whether a 100-pixel control must grow there to reach 9 mm
};

TEST(TouchTargetTest, AControlGrowsAboutItsCornerUntilItIsNineMillimetresOnTheGlass) {
    const Screen screens[] = {
        {"desktop window", {1280, 720}, 0, false},
        {"844 x 390 phone at 2x", {1688, 780}, 2 * 160 / 25.4f, false},
        {"667 x 375 phone at 2x", {1334, 750}, 2 * 160 / 25.4f, true},
        {"640 x 360 phone at 3x", {1920, 1080}, 3 * 160 / 25.4f, true},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        UIScene scene;
        scene.ui.SetScreenSize(s.pixels);
        scene.ui.SetPixelsPerMillimetre(s.pixelsPerMillimetre);
        // A lock button in the bottom-right corner, as the HUD has it.
        SceneObject& lock = scene.Place("Lock", {1, 1}, {100, 100});
        lock.AddComponent<Button>();
        lock.AddComponent<TouchTarget>();
        scene.RunFrames(2);

        // The layout is in reference pixels of the canvas.
        const float perReference = scene.canvas->ScaleFactor(s.pixels);
        const UIRectArea rect = scene.RectOf(lock);
        const float side = perReference * std::min(rect.max.x - rect.min.x, rect.max.y - rect.min.y);
        if (s.grows) EXPECT_NEAR(side, 9 * s.pixelsPerMillimetre, 0.5f);
        else EXPECT_NEAR(side, 100 * perReference, 0.01f) << "a control already big enough keeps its size";
        const Vec2 canvasSize = scene.canvas->Size(s.pixels);
        EXPECT_NEAR(rect.max.x, canvasSize.x, 0.01f) << "it stays in its corner";
        EXPECT_NEAR(rect.max.y, canvasSize.y, 0.01f);

        // It takes the taps on all of its grown area.
        EXPECT_EQ(scene.ui.HitTest(rect.min + Vec2(2)), &lock);
    }
}

TEST(TouchTargetTest, GrowthIsNeverBelowOneAndNothingWithoutAKnownScreen) {
    EXPECT_FLOAT_EQ(TouchTarget::GrowthFor(50, 10, 9), 1.8f);
    EXPECT_FLOAT_EQ(TouchTarget::GrowthFor(200, 10, 9), 1);
    EXPECT_FLOAT_EQ(TouchTarget::GrowthFor(50, 0, 9), 1);
    EXPECT_FLOAT_EQ(TouchTarget::GrowthFor(0, 10, 9), 1);
}

}  // namespace
}  // namespace pa::test
