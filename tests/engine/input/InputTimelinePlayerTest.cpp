/*
 * Feeds a short text timeline to Input through a running world and checks the frame in which each
 * event shows. Every frame queues what is due and then runs the world, so the assertions read the
 * state that frame left behind. A separate test expects an unknown key to be refused with an
 * error.
 */
#include <gtest/gtest.h>

#include "engine/app/InputTimelinePlayer.h"
#include "engine/input/Input.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

class InputTimelinePlayerTest : public WorldFixture {};

TEST_F(InputTimelinePlayerTest, QueuesEventsAsTheirTimeComesATapLastingOneFrame) {
    InputTimelinePlayer player(ParseInputTimeline(
        "0.05 key tap space\n0.05 joystick 0.5 -1\n0.1 pointer down 100 200\n0.2 pointer up 100 200\n", "t"));
    Input& input = world.AddService(std::make_unique<Input>());
    // The clock is read before Frame moves it on, so the nth call queues what is due at (n - 1) *
    // 0.05 s: the tap on the second call, the release on the fifth.
    auto frame = [&] {
        player.QueueDue(world.time().unscaledTime, input);
        world.Frame(0.05f);
    };
    frame();  // t = 0
    EXPECT_FALSE(input.GetKey(Key::Space));
    frame();  // t = 0.05
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_EQ(input.stick(), Vec2(0.5f, -1));
    frame();  // t = 0.1
    EXPECT_FALSE(input.GetKey(Key::Space));
    ASSERT_NE(input.FindPointer(0), nullptr);
    EXPECT_TRUE(input.FindPointer(0)->pressed);
    EXPECT_EQ(input.FindPointer(0)->position, Vec2(100, 200));
    frame();
    frame();  // t = 0.2
    EXPECT_TRUE(input.FindPointer(0)->released);
    EXPECT_TRUE(player.finished());
}

TEST(InputTimelinePlayer, RejectsKeysTheGameDoesNotKnow) {
    try {
        InputTimelinePlayer player(ParseInputTimeline("0 key down w\n1 key down warp\n", "moves.txt"), "moves.txt");
        FAIL() << "accepted an unknown key";
    } catch (const InputTimelineError& e) {
        // Lines count from 1, so the bad second line is reported as moves.txt:2.
        EXPECT_NE(std::string(e.what()).find("moves.txt:2"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("warp"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace pa::test
