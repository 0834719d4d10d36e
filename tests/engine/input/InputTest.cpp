/*
 * Queues key, pointer, stick and focus events on the Input service, runs frames, and checks what
 * the game would see in each. Queued events take effect in the next frame, where their one-frame
 * notices, such as a key going down or a pointer being released, can be read before the following
 * frame clears them. A separate test checks that key names convert both ways.
 */
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

class InputTest : public WorldFixture {
protected:
    // Initialised after the base class, so the world already exists when the service is added to
    // it.
    Input& input = world.AddService(std::make_unique<Input>());
};

TEST_F(InputTest, KeysAreHeldUntilReleasedAndPressedOnlyInTheirFirstFrame) {
    input.QueueKey(Key::W, true);
    RunFrames(1);
    EXPECT_TRUE(input.GetKey(Key::W));
    EXPECT_TRUE(input.GetKeyDown(Key::W));
    RunFrames(1);
    EXPECT_TRUE(input.GetKey(Key::W));
    EXPECT_FALSE(input.GetKeyDown(Key::W));
    input.QueueKey(Key::W, false);
    RunFrames(1);
    EXPECT_FALSE(input.GetKey(Key::W));
    EXPECT_TRUE(input.GetKeyUp(Key::W));
    RunFrames(1);
    EXPECT_FALSE(input.GetKeyUp(Key::W));
    EXPECT_FALSE(input.GetKey(Key::A));
}

// Press and release arrive in the same gap, yet the first frame must show them down. The release
// is held over to the second frame, otherwise a quick tap would be missed.
TEST_F(InputTest, ATapBetweenTwoFramesIsSeenDownForOneFrame) {
    input.QueueKey(Key::Space, true);
    input.QueueKey(Key::Space, false);
    input.QueuePointer(Input::PointerAction::Down, 3, Vec2(10, 20));
    input.QueuePointer(Input::PointerAction::Up, 3, Vec2(12, 20));
    RunFrames(1);
    EXPECT_TRUE(input.GetKey(Key::Space));
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    const Input::Pointer* p = input.FindPointer(3);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->pressed);
    EXPECT_TRUE(p->held);
    RunFrames(1);
    EXPECT_FALSE(input.GetKey(Key::Space));
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    p = input.FindPointer(3);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->released);
    EXPECT_EQ(p->position, Vec2(12, 20));
    RunFrames(1);
    // A released pointer stays listed for the frame that reports its release and is gone in the
    // next.
    EXPECT_EQ(input.FindPointer(3), nullptr);
}

TEST_F(InputTest, ReleaseAllAndLosingFocusLetGoOfKeysPointersAndStick) {
    const std::pair<const char*, std::function<void(Input&)>> cases[] = {
        {"release all", [](Input& in) { in.QueueReleaseAll(); }},
        {"focus lost", [](Input& in) { in.QueueFocus(false); }},
    };
    for (const auto& [name, letGo] : cases) {
        SCOPED_TRACE(name);
        // Lets a case start with focus whatever the case before it did, since both share one
        // Input.
        input.QueueFocus(true);
        input.QueueKey(Key::D, true);
        input.QueuePointer(Input::PointerAction::Down, 1, Vec2(5, 5));
        input.QueueStick(Vec2(3, -0.5f));  // clamped to the unit square
        RunFrames(1);
        EXPECT_EQ(input.stick(), Vec2(1, -0.5f));
        letGo(input);
        RunFrames(1);
        EXPECT_FALSE(input.GetKey(Key::D));
        EXPECT_TRUE(input.GetKeyUp(Key::D));
        ASSERT_NE(input.FindPointer(1), nullptr);
        EXPECT_TRUE(input.FindPointer(1)->released);
        EXPECT_EQ(input.stick(), Vec2(0));
        // Runs out the release notices and drops the released pointer, so the next case starts
        // afresh.
        RunFrames(1);
    }
}

TEST_F(InputTest, FocusNoticesAreSeenForOneFrameAndOnlyOnChange) {
    EXPECT_TRUE(input.hasFocus());
    input.QueueFocus(true);  // no change: no notice
    RunFrames(1);
    EXPECT_FALSE(input.focusGained());

    input.QueueFocus(false);
    RunFrames(1);
    EXPECT_TRUE(input.focusLost());
    EXPECT_FALSE(input.hasFocus());
    RunFrames(1);
    EXPECT_FALSE(input.focusLost());

    // Back and away again between two frames: both are seen in the next one.
    input.QueueFocus(true);
    input.QueueFocus(false);
    RunFrames(1);
    EXPECT_TRUE(input.focusGained());
    EXPECT_TRUE(input.focusLost());
    // The two notices tell that both changes happened; hasFocus gives the state after the last of
    // them.
    EXPECT_FALSE(input.hasFocus());
}

TEST(KeyNames, RoundTripAndRejectUnknownNames) {
    for (int i = 0; i < KeyCount; ++i) {
        Key k = static_cast<Key>(i);
        // KeyFromName returns an optional, and an empty one equals no key, so a name that isn't
        // recognised fails here too. The loop needs the key values to run from 0 without gaps.
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    }
    EXPECT_EQ(KeyFromName("Escape"), Key::Escape);
    EXPECT_EQ(KeyFromName("7"), Key::Num7);
    EXPECT_FALSE(KeyFromName("hyperspace").has_value());
    EXPECT_FALSE(KeyFromName("").has_value());
}

}  // namespace
}  // namespace pa::test
