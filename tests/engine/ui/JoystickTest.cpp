/*
 * Plays pointer and stick input into a joystick on the test canvas and checks the axes it reports.
 * The fixture lays out a base with a handle under it and takes the base's centre as the rest
 * point, from which the tests measure their drags. Press, MoveTo and Release queue one event and
 * run one frame, so the axes read afterwards already include it. One test queues events by hand
 * instead, to put two of them into a single frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UITestScene.h"

namespace pa::test {
namespace {

// Reads the stick in its frame update, as the player's controls do.
class StickReader : public Component {
public:
    Ref<Joystick> stick;
    float seen = 0;
    void OnUpdate() override { seen = stick ? stick->verticalVirtualAxis() : 0; }
};

class JoystickTest : public UITestScene {
protected:
    SceneObject& base = Place("Joystick", {0, 1}, {240, 240}, {40, -40});
    Joystick* stick = base.AddComponent<Joystick>();
    // The handle is a child of the base, so a local position of zero means the base's centre.
    // Members initialise in declaration order, so base has to stay above the stick and the handle
    // that use it.
    SceneObject& handle = Place("Handle", {0.5f, 0.5f}, {100, 100}, {0, 0}, &base);
    Vec2 rest;

    void SetUp() override {
        stick->handle = Ref<Transform>(handle.transform());
        RunFrames(1);
        // The base spans 40 to 280 across and 440 to 680 down, which puts the rest point at (160,
        // 560).
        rest = RectOf(base).center();
    }
    Vec2 Axes() const { return {stick->horizontalVirtualAxis(), stick->verticalVirtualAxis()}; }
};

TEST_F(JoystickTest, AxesAreTheDragClampedPerAxisInWholeUnitsWithYUp) {
    struct Case {
        Vec2 drag;  // pointer offset from the rest point, screen y downwards
        Vec2 axes;
    };
    const Case cases[] = {
        {{30, 40}, {30, -40}},
        {{-250, 0}, {-100, 0}},
        {{200, -200}, {100, 100}},  // a full diagonal reaches about 141 in length
        {{12.4f, -0.6f}, {12, 1}},
        {{0, 99.5f}, {0, -100}},
    };
    Press(1, rest);
    EXPECT_EQ(Axes(), Vec2(0));
    for (const Case& c : cases) {
        MoveTo(1, rest + c.drag);
        EXPECT_EQ(Axes(), c.axes) << c.drag.x << ", " << c.drag.y;
    }
    // The handle shows the displacement; letting go puts everything back.
    MoveTo(1, rest + Vec2(30, 40));
    EXPECT_EQ(Vec2(handle.transform().localPosition()), Vec2(30, 40));
    Release(1, rest + Vec2(30, 40));
    EXPECT_EQ(Axes(), Vec2(0));
    EXPECT_EQ(Vec2(handle.transform().localPosition()), Vec2(0));
}

TEST_F(JoystickTest, ADragStartedOffCentreReadsAtOnceAndTheRangeIsASetting) {
    stick->movementRange = 50;
    // The touch lands 100 units off centre on both axes and is cut to the range of 50 without any
    // move event.
    Press(1, rest + Vec2(-100, -100));
    EXPECT_EQ(Axes(), Vec2(-50, 50));
    // Leaving the base keeps the drag; a second finger does not take the stick over.
    MoveTo(1, Vec2(1000, 100));
    Press(2, rest);
    EXPECT_EQ(Axes(), Vec2(50, 50));
    Release(2, rest);
    EXPECT_EQ(Axes(), Vec2(50, 50));
}

TEST_F(JoystickTest, FrameUpdatesSeeTheDragOfTheSameFrame) {
    auto* reader = world.CreateObject("Player").AddComponent<StickReader>();
    reader->stick = Ref<Joystick>(stick);
    RunFrames(1);
    input.QueuePointer(Input::PointerAction::Down, 1, rest);
    // Both events wait for the same frame, so the reader must see 70 after one frame, not the 0 of
    // the press alone.
    input.QueuePointer(Input::PointerAction::Move, 1, rest + Vec2(0, -70));
    RunFrames(1);
    EXPECT_FLOAT_EQ(reader->seen, 70);
    input.QueuePointer(Input::PointerAction::Up, 1, rest);
    RunFrames(1);
    EXPECT_FLOAT_EQ(reader->seen, 0);
}

TEST_F(JoystickTest, FollowsTheInputStickWhileNotDraggedAndLetsGoWhenHidden) {
    input.QueueStick(Vec2(0.5f, -1));
    RunFrames(1);
    // The input stick is scaled by the range of 100 and keeps its sign, whereas a drag has its y
    // flipped.
    EXPECT_EQ(Axes(), Vec2(50, -100));
    input.QueueStick(Vec2(0));
    RunFrames(1);
    EXPECT_EQ(Axes(), Vec2(0));

    Press(1, rest + Vec2(0, -80));
    EXPECT_EQ(Axes(), Vec2(0, 80));
    base.SetActive(false);
    // No frame runs after the object is switched off, so the drag has to end inside SetActive.
    EXPECT_EQ(Axes(), Vec2(0));
    EXPECT_FALSE(stick->isDragged());
}

}  // namespace
}  // namespace pa::test
