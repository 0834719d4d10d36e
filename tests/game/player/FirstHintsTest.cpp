/*
 * Plays the real first level headlessly, frame by frame, and checks when its hints appear, what
 * they say and what sends them away. Each test opens a save in a temporary folder, lets game time
 * pass, queues input or acts on the hero directly, then reads the hint's number, text and panel
 * opacity. A shown hint number of -1 means that none is up. Input is queued first and takes effect
 * in the frames run afterwards, so each check needs frames between it and the action.
 */
#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/IntStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "game/player/FirstHints.h"
#include "game/player/PlayerControl.h"
#include "game/state/UniversalFunction.h"
#include "game/units/DamageReceptor.h"
#include "game/units/UnitController.h"
#include "support/TempFolder.h"

namespace pa::test {
namespace {

using game::FirstHints;

// Landing, the first Shore level, on a save kept in `folder`.
struct Landing {
    World world{1};
    ContentLoader content{PA_SOURCE_ASSETS};
    Log quiet;

    explicit Landing(const TempFolder& folder) {
        // This state is shared beyond one world, so it is cleared before the level loads and again
        // in the destructor, to keep one Landing from affecting the next.
        game::UniversalFunction::ResetForTests();
        // Services and scene source must be in place before the scene is loaded. The store lives
        // in `folder`, which is how a second Landing on the same folder finds what the first one
        // saved.
        InstallPlayServices(world, {.store = IntStore::Open(folder.path, quiet), .layers = content.layers()});
        world.SetSceneSource(content.SceneSource());
        world.LoadSceneNow("campaign-shore");
    }
    ~Landing() { game::UniversalFunction::ResetForTests(); }
    void RunFor(float seconds) {
        // Runs until game time, not a number of frames, has moved on. It would not return if game
        // time stood still, so use Frames around a pause.
        for (double end = world.time().time + seconds; world.time().time < end;) world.Frame(1.0f / 60);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(1.0f / 60);
    }
    // Looked up afresh on each call; the level must have an active FirstHints.
    FirstHints& Hints() { return *world.FindActive<FirstHints>().at(0); }
    std::string Shown() { return Hints().text->text; }
    game::UnitController& Hero() { return *world.FindActive<game::PlayerControl>().at(0)->unitControl; }
};

TEST(FirstHints, TeachMoveAttackAndSkillOnceInTheWordsOfTheKeysInUse) {
    TempFolder folder("first-hints");
    {
        // The inner scope closes this level before the same save is opened again below.
        Landing level(folder);
        Input::Of(level.world).QueueKey(Key::W, true);  // the player is on a keyboard
        Input::Of(level.world).QueueKey(Key::W, false);
        level.RunFor(4.5f);
        // The first hint comes up between 4.5 s and 5.5 s into the level.
        EXPECT_EQ(level.Hints().shownHint(), -1) << "not over the level's title";
        level.RunFor(1);
        EXPECT_EQ(level.Hints().shownHint(), 0);
        EXPECT_EQ(level.Shown(), "W A S D to move");
        EXPECT_EQ(level.Hints().panel->alpha, 1);

        Input::Of(level.world).QueueKey(Key::Escape, true);  // paused: the card, not the hint
        Input::Of(level.world).QueueKey(Key::Escape, false);
        level.Frames(2);
        EXPECT_EQ(level.Hints().panel->alpha, 0);
        Input::Of(level.world).QueueKey(Key::Escape, true);
        Input::Of(level.world).QueueKey(Key::Escape, false);
        level.Frames(2);
        EXPECT_EQ(level.Hints().panel->alpha, 1);

        level.RunFor(3);
        EXPECT_EQ(level.Hints().shownHint(), 0) << "waits for the player to move";
        // Moves the hero without any input: the hint is satisfied by the hero having moved, not by
        // a key. Attack and Skill are likewise called directly below.
        level.Hero().transform().SetPosition(level.Hero().transform().position() + Vec3(3, 0, 0));
        level.RunFor(1.5f);
        EXPECT_EQ(level.Shown(), "J to attack");
        level.Hero().Attack();
        level.RunFor(1.5f);
        EXPECT_EQ(level.Shown(), "K for Pip's bomb");
        level.Hero().Skill();
        level.RunFor(1.5f);
        EXPECT_EQ(level.Hints().shownHint(), -1);
        EXPECT_EQ(level.Hints().panel->alpha, 0);
    }
    // Played again, in the same save: no hints.
    Landing again(folder);
    // The first run had its hint up by 5.5 s, so 8 s is long enough to show that none is coming.
    again.RunFor(8);
    EXPECT_EQ(again.Hints().shownHint(), -1);
    EXPECT_EQ(again.Hints().panel->alpha, 0);
}

// The words are those of what the player uses now: a mouse player (who clicked through the
// menus to get here) reads the keys, and taking up another device changes the words of the
// hint showing. And the hint waits, however long the player takes.
TEST(FirstHints, SpeakOfTheDeviceInUseAndWaitForThePlayer) {
    enum class Use { MouseClick, Touch, Stick, KeyPress };
    // Queues a press and its release together, so nothing stays held that could move the hero and
    // complete the hint. The pointer goes up where it went down, the stick returns to the centre,
    // and Tab is not one of the movement keys.
    auto use = [](Landing& level, Use how) {
        Input& input = Input::Of(level.world);
        switch (how) {
            case Use::MouseClick:
                input.QueuePointer(Input::PointerAction::Down, 0, Vec2(600, 300), InputDevice::Mouse);
                input.QueuePointer(Input::PointerAction::Up, 0, Vec2(600, 300), InputDevice::Mouse);
                break;
            case Use::Touch:
                input.QueuePointer(Input::PointerAction::Down, 1, Vec2(600, 300));
                input.QueuePointer(Input::PointerAction::Up, 1, Vec2(600, 300));
                break;
            case Use::Stick: input.QueueStick(Vec2(0, 0.9f)); input.QueueStick(Vec2(0)); break;
            case Use::KeyPress: input.QueueKey(Key::Tab, true); input.QueueKey(Key::Tab, false); break;
        }
    };
    struct Case {
        Use first;
        const char* firstWords;
        Use then;
        const char* thenWords;
    };
    // Mouse and keyboard share the same words, so every pair crosses between those words and
    // another device's.
    const Case cases[] = {
        {Use::MouseClick, "W A S D to move", Use::Touch, "Drag the joystick to move"},
        {Use::Touch, "Drag the joystick to move", Use::KeyPress, "W A S D to move"},
        {Use::Stick, "Left stick to move", Use::MouseClick, "W A S D to move"},
    };
    for (const Case& c : cases) {
        // A new save for each case, since hints already taught would not show again.
        TempFolder folder("first-hints-device");
        Landing level(folder);
        use(level, c.first);
        level.RunFor(5.5f);
        ASSERT_EQ(level.Hints().shownHint(), 0);
        EXPECT_EQ(level.Shown(), c.firstWords);
        use(level, c.then);
        // Two frames are enough for the new words: the hint changes in place and does not start
        // over.
        level.Frames(2);
        EXPECT_EQ(level.Shown(), c.thenWords);
        level.RunFor(40);
        EXPECT_EQ(level.Hints().shownHint(), 0) << "moved on without the player";
    }
}

// A hint that waits for the player goes when the level ends: the end card is not covered.
TEST(FirstHints, GoWhenTheLevelEnds) {
    TempFolder folder("first-hints-end");
    Landing level(folder);
    level.RunFor(5.5f);
    ASSERT_EQ(level.Hints().shownHint(), 0);
    // The hero has not moved, so the hint would otherwise stay up; only the end of the level,
    // brought on by this blow, can take it away.
    level.Hero().object().GetComponent<game::DamageReceptor>()->TakeDamage(100000, 1);
    level.RunFor(1);
    EXPECT_EQ(level.Hints().shownHint(), -1);
    EXPECT_EQ(level.Hints().panel->alpha, 0);
}

}  // namespace
}  // namespace pa::test
