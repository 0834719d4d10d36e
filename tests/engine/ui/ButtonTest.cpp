/*
 * Drives a button through simulated pointers and keys and checks when its onClick calls run, which
 * tint it shows and how it shares the screen with other elements. ButtonScene builds the button,
 * its image and a ClickTarget whose recorded calls are the evidence of a click. Presses and
 * releases go straight to the scene, while queued keys and hovers are followed by RunFrames before
 * the result is checked.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIGroup.h"
#include "tests/engine/ui/UITestScene.h"

namespace pa::test {
namespace {

// Counts the operations a button's content binding calls.
class ClickTarget : public Component {
public:
    int plain = 0;
    std::string lastScene;
    void Pressed() { ++plain; }
    void MoveScene(std::string scene) { lastScene = std::move(scene); }
    // Bindings name an operation by string, so these names must match the ones the tests pass to
    // AddCall.
    static void Describe(TypeBuilder<ClickTarget>& t) {
        t.Operation("Pressed", &ClickTarget::Pressed);
        t.Operation("MoveScene", &ClickTarget::MoveScene);
    }
};

// Members are initialised in the order they are declared: buttonObject must come before the
// components added to it, and target before the constructor body binds it.
class ButtonScene : public UIScene {
public:
    // A 200 x 100 button at the screen's centre, bound to ClickTarget::Pressed.
    SceneObject& buttonObject = Place("Attack", {0.5f, 0.5f}, {200, 100});
    Image* image = buttonObject.AddComponent<Image>();
    Button* button = buttonObject.AddComponent<Button>();
    ClickTarget* target = world.CreateObject("Target").AddComponent<ClickTarget>();
    // On a 1280 x 720 screen the button covers x 540 to 740 and y 310 to 410, so a point at y 600
    // is clear of it.
    const Vec2 centre{640, 360};
    const Vec2 outside{640, 600};

    ButtonScene() { button->onClick.AddCall(Ref<Component>(target), "Pressed"); }
    void Tap(Vec2 at, int id = 0) {
        Press(id, at);
        Release(id, at);
    }
};

// The scene is a class apart from the fixture so that a test can also build further scenes of its
// own.
class ButtonTest : public ::testing::Test, public ButtonScene {};

TEST_F(ButtonTest, APressLetGoOverTheButtonClicksItOnce) {
    Press(0, centre);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(target->plain, 0);
    Release(0, centre + Vec2(90, 40));  // still inside
    EXPECT_EQ(target->plain, 1);
    EXPECT_FALSE(button->isPressed());
    // Further frames show that the click is not repeated once the press is over.
    RunFrames(3);
    EXPECT_EQ(target->plain, 1);
}

TEST_F(ButtonTest, PressesThatDoNotEndOnAnInteractableButtonDoNotClick) {
    struct Case {
        const char* name;
        // Takes the scene as an argument because the change must be made to the fresh scene of the
        // case, not to the fixture's.
        std::function<void(ButtonScene&)> setUp;
        Vec2 down, up;
    };
    const Case cases[] = {
        {"dragged off before letting go", [](ButtonScene&) {}, centre, outside},
        {"pressed beside it and dragged on", [](ButtonScene&) {}, outside, centre},
        {"button not interactable", [](ButtonScene& t) { t.button->interactable = false; }, centre, centre},
        {"group not interactable",
         [](ButtonScene& t) { t.buttonObject.AddComponent<UIGroup>()->interactable = false; }, centre, centre},
        {"group lets pointers through",
         [](ButtonScene& t) { t.buttonObject.AddComponent<UIGroup>()->blocksRaycasts = false; }, centre, centre},
        {"covered by a panel",
         [](ButtonScene& t) { t.Place("Panel", {0.5f, 0.5f}, {1280, 720}).AddComponent<Image>(); }, centre, centre},
        {"inactive", [](ButtonScene& t) { t.buttonObject.SetActive(false); }, centre, centre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonScene fresh;  // each case on its own scene
        c.setUp(fresh);
        fresh.Press(0, c.down);
        fresh.Release(0, c.up);
        EXPECT_EQ(fresh.target->plain, 0);
    }
}

TEST_F(ButtonTest, PicturesOnTheButtonAndSeeThroughPanelsPassThePress) {
    // The icon is the topmost thing under the pointer; the press goes to its button.
    Place("Icon", {0.5f, 0.5f}, {50, 50}, {0, 0}, &buttonObject).AddComponent<Image>();
    // A full-screen label that takes no pointers does not block.
    SceneObject& overlay = Place("Overlay", {0.5f, 0.5f}, {1280, 720});
    overlay.AddComponent<Image>()->raycastTarget = false;
    // Proves that the icon is what the pointer hits, so the click below must have been passed on
    // to the button behind it.
    EXPECT_EQ(ui.HitTest(centre), world.FindObject("Icon"));
    Tap(centre);
    EXPECT_EQ(target->plain, 1);
}

TEST_F(ButtonTest, BindingsCallOperationsWithTheirArgumentAndKeysClickToo) {
    // Added to the Pressed call bound by the constructor, so one click has to run both: plain
    // becomes 1 and lastScene is set.
    button->onClick.AddCall(Ref<Component>(target), "MoveScene", std::string("level"));
    button->key = Key::J;
    input.QueueKey(Key::J, true);
    RunFrames(1);
    EXPECT_EQ(target->plain, 1);
    EXPECT_EQ(target->lastScene, "level");
    RunFrames(1);  // held, not pressed again
    EXPECT_EQ(target->plain, 1);
}

TEST_F(ButtonTest, TintFollowsHoverPressAndInteractable) {
    input.QueueHover(centre);
    RunFrames(1);
    EXPECT_EQ(button->CurrentTint(), button->highlightedColor);
    Press(0, centre);
    EXPECT_EQ(button->CurrentTint(), button->pressedColor);
    // Dragging off drops the pressed tint although the finger is still down.
    MoveTo(0, outside);
    EXPECT_EQ(button->CurrentTint(), button->normalColor);
    Release(0, outside);
    button->interactable = false;
    EXPECT_EQ(button->CurrentTint(), button->disabledColor);
    // The tint reaches the drawn colour of the button's image.
    image->color = {1, 0.5f, 0, 1};
    // The tint multiplies the image's colour: green 0.5 times the tint's green, and alpha 1 times
    // its alpha. The image is the only thing drawn, hence one entry.
    UIDrawList list = ui.BuildDrawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].color.g, 0.5f * button->disabledColor.g);
    EXPECT_FLOAT_EQ(list[0].color.a, button->disabledColor.a);
}

TEST_F(ButtonTest, OneFingerOnTheJoystickAndAnotherOnTheButtonWorkTogether) {
    SceneObject& stickObject = Place("Stick", {0, 1}, {240, 240}, {40, -40});
    auto* stick = stickObject.AddComponent<Joystick>();
    const Vec2 stickCentre = RectOf(stickObject).center();
    Press(1, stickCentre);
    // Screen y grows downwards while the stick's axis grows upwards, so moving by -60 reads as
    // +60.
    MoveTo(1, stickCentre + Vec2(0, -60));  // up the screen
    Press(2, centre);
    EXPECT_FLOAT_EQ(stick->verticalVirtualAxis(), 60);
    Release(2, centre);
    EXPECT_EQ(target->plain, 1);
    EXPECT_FLOAT_EQ(stick->verticalVirtualAxis(), 60);  // the stick is still held
    // Letting go brings the axis back to 0.
    Release(1, stickCentre);
    EXPECT_FLOAT_EQ(stick->verticalVirtualAxis(), 0);
}

}  // namespace
}  // namespace pa::test
