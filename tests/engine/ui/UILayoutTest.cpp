/*
 * Checks where UI rectangles end up on the canvas, how the canvas scales with the window, and how
 * group alpha reaches what is drawn. Most tests place elements on the fixture's canvas and ask the
 * layout directly, without running a frame, so a changed field must show in the next query. The
 * last two tests need no canvas: they use a bare World to check the limits of an image's fill
 * amount and the animation access to alpha and fill.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/AnimatedProperty.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "tests/engine/ui/UITestScene.h"

namespace pa::test {
namespace {

class UILayoutTest : public UITestScene {};

// Compares the corners to within a thousandth of a unit, since the scaled cases are computed in
// floating point. The text in what tells which case of a table failed.
void ExpectRect(const UIRectArea& r, Vec2 min, Vec2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-3) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-3) << what;
}

TEST_F(UILayoutTest, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, size, position;
        Vec2 min, max;
    };
    // In the bottom-left case the anchor (0, 1) lies at (0, 720), and the position moves the pivot
    // to (40, 680). The pivot is the rectangle's own bottom-left corner, so a size of 200 reaches
    // from 40 to 240 across and from 480 to 680 down. With separate anchors the size is added to
    // the span between them: 1280 - 20 gives a width of 1260, from 10 to 1270.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {590, 335}, {690, 385}},
        {"bottom-left corner, moved in", {0, 1}, {0, 1}, {0, 1}, {200, 200}, {40, -40}, {40, 480}, {240, 680}},
        {"top-right corner, pivot at its own corner", {1, 0}, {1, 0}, {1, 0}, {96, 96}, {-20, 20}, {1164, 20}, {1260, 116}},
        {"stretched with an inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10}, {1270, 710}},
        {"top bar across the width", {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 0}, {0, 0}, {1280, 80}},
        {"pivot off the anchor fraction", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 0}, {640, 360}, {740, 460}},
    };
    for (const Case& c : cases) {
        SceneObject& o = world.CreateObject(c.name, &canvasObject);
        auto* r = o.AddComponent<UIRect>();
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->size = c.size;
        o.transform().SetLocalPosition(Vec3(c.position, 0));
        ExpectRect(RectOf(o), c.min, c.max, c.name);
    }
}

TEST_F(UILayoutTest, ChildrenFollowTheirParentsRectangleAndScale) {
    SceneObject& panel = Place("Panel", {0, 0}, {400, 200}, {100, 50});
    SceneObject& fill = world.CreateObject("Fill", &panel);  // no UIRect: fills its parent
    // Anchor and pivot are both the bottom-right corner, so the badge ends at the panel's corner
    // (500, 250) and starts 40 and 20 units before it.
    SceneObject& badge = Place("Badge", {1, 1}, {40, 20}, {0, 0}, &panel);
    ExpectRect(RectOf(fill), {100, 50}, {500, 250}, "fill");
    ExpectRect(RectOf(badge), {460, 230}, {500, 250}, "badge");

    // Scaling the panel about its pivot (its top-left corner) scales what is under it.
    panel.transform().SetLocalScale(Vec3(0.5f, 0.5f, 1));
    ExpectRect(RectOf(panel), {100, 50}, {300, 150}, "scaled panel");
    // The badge is halved to 20 x 10 and still ends at the panel's corner, which has moved to
    // (300, 150).
    ExpectRect(RectOf(badge), {280, 140}, {300, 150}, "badge in scaled panel");
}

TEST_F(UILayoutTest, TheCanvasScalesWithTheWindow) {
    SceneObject& corner = Place("Corner", {1, 1}, {100, 100});
    struct Case {
        Vec2 screen;
        float scale;
        Vec2 canvasSize;
    };
    // The scale is the geometric mean of the width and height ratios to 1280 x 720; for 2520 x
    // 1080 these are 1.96875 and 1.5, giving about 1.72. At 2560 x 720 the mean of 2 and 1 would
    // be about 1.41 and leave a canvas only 509 high, so the minimum height of 620 decides and the
    // scale drops to about 1.16.
    const Case cases[] = {
        {{1280, 720}, 1, {1280, 720}},
        {{1920, 1080}, 1.5f, {1280, 720}},
        {{640, 360}, 0.5f, {1280, 720}},
        // Wider than 16:9: same height share, more room at the sides.
        {{2520, 1080}, std::sqrt(1.96875f * 1.5f), {2520 / std::sqrt(1.96875f * 1.5f), 1080 / std::sqrt(1.96875f * 1.5f)}},
        // Past what the screens are drawn for, the canvas keeps its minimum size and the UI shrinks
        // instead: 32:9 keeps 620 high, a portrait window 1120 wide.
        {{2560, 720}, 720.0f / 620, {2560 * 620.0f / 720, 620}},
        {{450, 800}, 450.0f / 1120, {1120, 800 * 1120.0f / 450}},
    };
    for (const Case& c : cases) {
        ui.SetScreenSize(c.screen);
        EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.scale, 1e-4);
        // The element is pinned to the bottom-right corner, so its far corner also checks the size
        // of the canvas.
        ExpectRect(RectOf(corner), c.canvasSize - Vec2(100), c.canvasSize, "corner");
    }
}

TEST_F(UILayoutTest, GroupAlphasMultiplyDownTheTree) {
    SceneObject& panel = Place("Panel", {0.5f, 0.5f}, {400, 400});
    auto* outer = panel.AddComponent<UIGroup>();
    SceneObject& inner = Place("Inner", {0.5f, 0.5f}, {200, 200}, {0, 0}, &panel);
    auto* innerGroup = inner.AddComponent<UIGroup>();
    auto* image = inner.AddComponent<Image>();
    image->color = {1, 0, 0, 0.8f};
    auto* label = inner.AddComponent<Text>();
    label->text = "Wave 3";

    outer->alpha = 0.5f;
    innerGroup->alpha = 0.5f;
    // The object's own group counts along with its parent's: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(UILayout::GroupAlpha(inner), 0.25f);
    UIDrawList list = ui.BuildDrawList();
    ASSERT_EQ(list.size(), 2u);
    // The image comes before the text of the same object. Its own alpha is multiplied in as well,
    // 0.8 * 0.25 = 0.2, while the text shows the group alpha alone.
    EXPECT_FLOAT_EQ(list[0].color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(list[1].color.a, 0.25f);

    // Out-of-range alphas are clamped; a disabled group counts for nothing.
    outer->alpha = 3;
    innerGroup->SetEnabled(false);
    // The outer 3 counts as 1, and the disabled inner group no longer contributes its 0.5.
    EXPECT_FLOAT_EQ(UILayout::GroupAlpha(inner), 1.0f);
    // A fully faded group draws nothing of what is under it.
    outer->alpha = 0;
    EXPECT_TRUE(ui.BuildDrawList().empty());
    outer->alpha = -1;
    EXPECT_FLOAT_EQ(UILayout::GroupAlpha(inner), 0.0f);
}

TEST_F(UILayoutTest, InactiveObjectsAndObjectsOutsideACanvasAreNotLaidOut) {
    SceneObject& shown = Place("Shown", {0.5f, 0.5f}, {10, 10});
    shown.AddComponent<Image>();
    SceneObject& hiddenParent = Place("Hidden", {0.5f, 0.5f}, {10, 10});
    Place("Child", {0.5f, 0.5f}, {10, 10}, {0, 0}, &hiddenParent).AddComponent<Image>();
    hiddenParent.SetActive(false);
    world.CreateObject("Loose").AddComponent<Image>();
    auto elements = ui.Layout();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].object, &shown);
    // The fixture's RectOf dereferences the result unchecked, so the layout is asked directly
    // here, where an object without a canvas has no rectangle.
    EXPECT_FALSE(UILayout::RectOf(*world.FindObject("Loose"), ui.screenSize()).has_value());
}

TEST(ImageFill, FillAmountIsAlwaysWithinZeroAndOne) {
    World world;
    auto* image = world.CreateObject("Bar").AddComponent<Image>();
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    // NaN compares false with both limits, so a plain range check would let it through; it has to
    // become 0. The infinite value is cut to 1 like other values that are too large.
    const std::pair<float, float> cases[] = {
        {0.3f, 0.3f}, {0, 0}, {1, 1}, {-0.25f, 0}, {1.7f, 1}, {-120.0f / 100.0f, 0}, {NAN, 0}, {INFINITY, 1}};
    for (auto [given, shown] : cases) {
        image->SetFillAmount(given);
        EXPECT_FLOAT_EQ(image->fillAmount(), shown) << given;
    }
}

}  // namespace
}  // namespace pa::test

namespace pa::test {
namespace {

TEST(UIAnimatedProperties, AnimationsCanFadeGroupsAndFillImages) {
    World world;
    SceneObject& panel = world.CreateObject("Panel");
    auto* group = panel.AddComponent<UIGroup>();
    auto* image = panel.AddComponent<Image>();
    const AnimatedProperty* alpha = AnimatedProperty::Find("alpha");
    const AnimatedProperty* fill = AnimatedProperty::Find("fillAmount");
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(fill, nullptr);
    AnimValue v{};
    ASSERT_TRUE(alpha->get(panel, v));
    EXPECT_FLOAT_EQ(v[0], 1);
    // Single-valued properties use the first of the four components.
    alpha->set(panel, {0.25f, 0, 0, 0});
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    fill->set(panel, {1.5f, 0, 0, 0});
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    // On an object without a group the getter returns false, which lets a caller tell a missing
    // component from a value.
    EXPECT_FALSE(alpha->get(world.CreateObject("Plain"), v));
}

}  // namespace
}  // namespace pa::test
