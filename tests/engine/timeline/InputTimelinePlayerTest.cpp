/*
 * Checks that timed input reaches a world's Input service, first from a short hand-written text
 * and then from a file recorded in another world. With the hand-written text the test passes the
 * player the time and picks the frame length; with a recording the player hands back the length of
 * each frame. The round trip describes each frame of both worlds with InputSeen and compares the
 * two lists, once as a desktop and once as a browser.
 */
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/input/Input.h"
#include "engine/platform/RecordingDownload.h"
#include "engine/timeline/InputRecorder.h"
#include "engine/timeline/InputTimelinePlayer.h"
#include "engine/ui/UISystem.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

class InputTimelinePlayerTest : public WorldFixture {};

TEST_F(InputTimelinePlayerTest, QueuesEventsAsTheirTimeComesATapLastingOneFrame) {
    InputTimelinePlayer player(ParseInputTimeline(
        "0.05 key tap space\n0.05 joystick 0.5 -1\n0.1 pointer down 100 200\n0.2 pointer up 100 200\n", "t"));
    Input& input = world.AddService(std::make_unique<Input>());
    // Events are queued before the frame runs, by the time the earlier frames reached. The first
    // call looks at time 0, where nothing is due, so the tap at 0.05 comes in with the second.
    auto frame = [&] {
        player.QueueDue(world.time().unscaledTime, world);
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
    // FAIL returns from the test, so it is reached only when both the parsing and the constructor
    // accept the text.
    try {
        InputTimelinePlayer player(ParseInputTimeline("0 key down w\n1 key down warp\n", "moves.txt"), "moves.txt");
        FAIL() << "accepted an unknown key";
    } catch (const InputTimelineError& e) {
        // The known key on the first line passes; warp stands on the second, and the message
        // counts lines from 1.
        EXPECT_NE(std::string(e.what()).find("moves.txt:2"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("warp"), std::string::npos) << e.what();
    }
}

// What a frame's input looks like to the game, as text.
std::string InputSeen(World& world) {
    const Input& input = Input::Of(world);
    std::ostringstream out;
    const UISystem& ui = UISystem::Of(world);
    // The stream keeps its default six significant digits: 1/3 shows as 0.333333, and smaller
    // differences go unseen.
    out << "t=" << world.time().unscaledTime << " screen=" << ui.screenSize().x << "x" << ui.screenSize().y
        << " touch=" << ui.pixelsPerMillimetre() << " quit=" << world.canQuit()
        << " download=" << (RecordingDownload::Find(world) != nullptr) << " focus=" << input.hasFocus() << input.focusLost() << input.focusGained() << " keys=";
    // GetKeyUp is asked too, since a key let go in this frame is no longer held and would leave no
    // mark. The digit after the name is 1 when the key also went down in this frame.
    for (int k = 0; k < KeyCount; ++k)
        if (input.GetKey(static_cast<Key>(k)) || input.GetKeyUp(static_cast<Key>(k))) out << KeyName(static_cast<Key>(k)) << input.GetKeyDown(static_cast<Key>(k));
    for (const Input::Pointer& p : input.pointers())
        out << " p" << p.id << "@" << p.position.x << "," << p.position.y << (p.pressed ? "+" : "") << (p.released ? "-" : "");
    if (input.mousePosition()) out << " hover=" << input.mousePosition()->x << "," << input.mousePosition()->y;
    out << " stick=" << input.stick().x << "," << input.stick().y << " device=" << static_cast<int>(input.lastDevice());
    return out.str();
}

// On the desktop and in a browser, whose menus differ (no Quit, a download) and whose touch
// screen sizes the controls.
class InputRecording : public ::testing::TestWithParam<bool> {};

TEST_P(InputRecording, PlaysBackFrameForFrameWhatTheRecordedWorldSaw) {
    const bool browser = GetParam();
    TempFolder folder("recording");
    const std::string file = (folder.path / "play.txt").string();
    // Uneven frames, as a window has them, and input between them, as the window queues it.
    struct Step {
        float dt;
        std::function<void(Input&, UISystem&)> feed;
    };
    const Step steps[] = {
        {0.016f, [](Input& in, UISystem&) { in.QueueKey(Key::W, true); }},
        {0.0331f, [](Input& in, UISystem&) { in.QueuePointer(Input::PointerAction::Down, 2, Vec2(100.25f, 640.1f)); }},
        {0.1f, [](Input& in, UISystem& ui) {
             // One third has no exact decimal form, so the file must keep enough digits for both
             // worlds to show the same position.
             in.QueuePointer(Input::PointerAction::Move, 2, Vec2(1.0f / 3.0f, 700));
             in.QueueHover(Vec2(5, 6));
             ui.SetScreenSize(Vec2(1920, 1080));
         }},
        {0.02f, [browser](Input&, UISystem& ui) { ui.SetPixelsPerMillimetre(browser ? 12.6f : 0); }},
        {0.0007f, [](Input& in, UISystem&) {
             in.QueueKey(Key::Space, true, InputDevice::Gamepad);
             in.QueueKey(Key::Space, false, InputDevice::Gamepad);  // a tap between two frames
             in.QueueStick(Vec2(-0.3f, 0.7f));
         }},
        {0.016f, [](Input& in, UISystem&) { in.QueueStick(Vec2(0.9f, 0), InputDevice::Keyboard); }},
        {0.05f, [](Input& in, UISystem&) {
             // W has been down since the first step with no release queued until here. Losing and
             // regaining focus within one frame must both come back in the replay.
             in.QueueReleaseAll();
             in.QueueFocus(false);
             in.QueueFocus(true);
         }},
        {0.02f, [](Input& in, UISystem&) { in.QueuePointer(Input::PointerAction::Up, 2, Vec2(3, 4)); }},
    };
    std::vector<std::string> recorded;
    {
        // This world and its recorder end with the block, the recorder first, so the file is read
        // back only after the recorder is gone.
        World world;
        InstallPlayServices(world);
        if (browser) {
            world.SetCanQuit(false);
            world.AddService<RecordingDownload>(std::make_unique<ReplayedRecordingDownload>());
        }
        InputRecorder recorder(world, file, "pocket-arena --input play.txt",
                               browser ? PlatformTraits::Browser() : PlatformTraits::Desktop());
        for (const Step& s : steps) {
            s.feed(Input::Of(world), UISystem::Of(world));
            // The recorder runs after the step's input is queued and before the world's frame, and
            // gets the same frame length as the world.
            recorder.Frame(s.dt);
            world.Frame(s.dt);
            recorded.push_back(InputSeen(world));
        }
        ASSERT_TRUE(recorder.good());
    }
    // This world is not told whether it is a browser. Quit and the download, both shown by
    // InputSeen, must come from the recording, so it is applied before the first frame.
    World world;
    InstallPlayServices(world);
    InputTimelinePlayer player(LoadInputTimeline(file), file);
    ASSERT_TRUE(player.recorded());
    player.ApplyBeforeFirstScene(world);
    std::vector<std::string> replayed;
    while (std::optional<float> dt = player.NextFrame(world)) {
        world.Frame(*dt);
        replayed.push_back(InputSeen(world));
    }
    // Comparing whole lists also checks the number of frames: eight steps must give eight replayed
    // lines.
    EXPECT_EQ(replayed, recorded);
}

INSTANTIATE_TEST_SUITE_P(DesktopAndBrowser, InputRecording, ::testing::Bool(),
                         [](const auto& run) { return run.param ? "Browser" : "Desktop"; });

}  // namespace
}  // namespace pa::test
