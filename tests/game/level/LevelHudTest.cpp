#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/ContentLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/input/Input.h"
#include "engine/platform/RecordingDownload.h"
#include "engine/store/IntStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"
#include "game/level/GameLord.h"
#include "game/state/UniversalFunction.h"
#include "support/ParamName.h"
#include "support/ScreenTap.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;
using game::UniversalFunction;

// The shipped level scenes share one HUD template and wire its buttons themselves: a scene that
// forgets a binding has a dead button, one that names the wrong scene sends the player astray.
struct LevelScene {
    const char* scene;
    const char* afterWin;  // where "next" leads; "retry" plays the scene again
};

std::ostream& operator<<(std::ostream& out, const LevelScene& s) { return out << s.scene; }

const LevelScene Scenes[] = {
    {"campaign-shore", "campaign-shore"},
    {"campaign-ridge", "campaign-ridge"},
    {"level", "level"},
    {"duel", "hero-selection"},
};

constexpr float ControlsShown = 5;  // the level's title and objective have gone by then
constexpr float MinTouchTarget = 96;  // reference pixels: what a thumb hits without looking

class LevelHud : public WorldFixture, public ::testing::WithParamInterface<LevelScene> {
protected:
    ContentLoader content{PA_SOURCE_ASSETS};
    std::vector<std::string> requested;
    NullAudioBackend* audio = nullptr;

    void SetUp() override {
        UniversalFunction::ResetForTests();
        audio = InstallPlayServices(world, {.layers = content.layers()})
                    .audio.null();
        world.SetSceneSource([this](const std::string& name) {
            requested.push_back(name);
            return content.LoadScene(name);
        });
        world.LoadSceneNow(GetParam().scene);
        requested.clear();
        RunFor(ControlsShown);
    }
    void TearDown() override { UniversalFunction::ResetForTests(); }

    SceneObject* Hud(const std::string& path) {
        SceneObject* found = world.FindObject("HUD")->Find(path);
        if (!found) ADD_FAILURE() << "no HUD/" << path;
        return found;
    }

    // A finger on the middle of the object as laid out now; false when it is not on screen.
    bool Tap(const std::string& path) {
        const std::optional<UIRectArea> rect = OnScreenRect(world, Hud(path));
        if (!rect) return false;
        QueueTap(world, rect->center());
        RunFrames(2);
        return true;
    }

    std::string SceneAfter(float seconds) {
        RunFor(seconds);
        return requested.empty() ? "" : requested.back();
    }
};

TEST_P(LevelHud, EveryControlIsWiredAndBigEnoughForAThumb) {
    std::vector<SceneObject*> controls;
    for (SceneObject* o : {Hud("Controls/Joystick"), Hud("Controls/Attack"), Hud("Controls/Skill"),
                           Hud("Controls/Lock"), Hud("Controls/Free"), Hud("Controls/PauseButton")})
        controls.push_back(o);
    for (SceneObject* control : controls) {
        ASSERT_NE(control, nullptr);
        SCOPED_TRACE(control->name);
        const std::optional<UIRectArea> rect = OnScreenRect(world, control);
        ASSERT_TRUE(rect.has_value()) << "not on screen once play begins";
        EXPECT_GE(rect->size().x, MinTouchTarget);
        EXPECT_GE(rect->size().y, MinTouchTarget);
        if (auto* button = control->GetComponent<Button>()) {
            EXPECT_GT(button->onClick.ListenerSlotCount(), 0u) << "a button that does nothing";
        } else {
            EXPECT_NE(control->GetComponent<Joystick>(), nullptr);
        }
    }
}

// From a 4:3 tablet to a 21:9 phone in landscape, and desktop windows stood on end.
const Vec2 Screens[] = {{1024, 768}, {800, 600},  {1280, 720}, {640, 360},
                        {1688, 780}, {2520, 1080}, {2560, 1080}, {450, 800}, {390, 844}};

std::string SizeName(Vec2 screen) { return std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)); }

bool Within(const UIRectArea& r, Vec2 canvas) {
    return r.min.x >= 0 && r.min.y >= 0 && r.max.x <= canvas.x && r.max.y <= canvas.y;
}

// The HUD's blocks keep clear of each other and of the edges.
TEST_P(LevelHud, NothingOverlapsInLandscapeOrPortrait) {
    const std::vector<std::string> blocks{"Status", "Tracker/Plate",
                                          "Controls/PauseButton", "Controls/Joystick", "Controls/Attack",
                                          "Controls/Skill", "Controls/Lock", "Controls/Free"};
    for (Vec2 screen : Screens) {
        SCOPED_TRACE(SizeName(screen));
        UISystem::Of(world).SetScreenSize(screen);
        RunFrames(1);
        const Vec2 canvas = world.FindObject("HUD")->GetComponentInParent<Canvas>()->Size(screen);
        std::vector<UIRectArea> rects;
        for (const std::string& path : blocks) {
            const std::optional<UIRectArea> rect = OnScreenRect(world, Hud(path));
            ASSERT_TRUE(rect.has_value()) << path;
            EXPECT_TRUE(Within(*rect, canvas)) << path;
            for (size_t i = 0; i < rects.size(); ++i) {
                const UIRectArea& o = rects[i];
                const bool apart = rect->max.x <= o.min.x || o.max.x <= rect->min.x || rect->max.y <= o.min.y ||
                                   o.max.y <= rect->min.y;
                EXPECT_TRUE(apart) << path << " overlaps " << blocks[i];
            }
            rects.push_back(*rect);
        }
    }
}

// Whatever comes over the play (the level's title, the end and pause panels, settings and help
// from the pause panel) is seen whole: nothing runs off the screen.
TEST_P(LevelHud, EveryPanelIsShownWholeInLandscapeOrPortrait) {
    const std::vector<std::string> panels{"Title", "Subtitle", "Win/Card", "GameOver/Card", "Pause/Card",
                                          "Pause/Settings", "Pause/Help"};
    for (Vec2 screen : Screens) {
        SCOPED_TRACE(SizeName(screen));
        const Vec2 canvas = world.FindObject("HUD")->GetComponentInParent<Canvas>()->Size(screen);
        for (const std::string& path : panels) {
            const std::optional<UIRectArea> rect = UILayout::RectOf(*Hud(path), screen);
            ASSERT_TRUE(rect.has_value()) << path;
            EXPECT_TRUE(Within(*rect, canvas)) << path << " runs off a canvas of " << canvas.x << " x " << canvas.y;
        }
    }
}

// What the HUD marks over things in the world (a foe's health bar, the lock marker) follows them
// up the screen when they are far off; it passes under the status and tracker blocks, never
// over them, so the objective stays readable.
TEST_P(LevelHud, MarksOverThingsInTheWorldPassUnderTheFixedBlocks) {
    Hud("Controls/Overhead/Lock")->SetActive(true);
    const std::vector<UISystem::Element> drawn = UISystem::Of(world).Layout();
    auto order = [&](const std::string& path) {
        const SceneObject* object = Hud(path);
        for (size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i].object == object) return static_cast<long>(i);
        ADD_FAILURE() << path << " is not drawn";
        return -1L;
    };
    const long marker = order("Controls/Overhead/Lock");
    for (const char* block : {"Status/Plate", "Status/Name", "Tracker/Plate", "Tracker/Progress"})
        EXPECT_LT(marker, order(block)) << "the marker is drawn over " << block;
}

TEST_P(LevelHud, PauseStopsTheGameAndItsButtonsResumeOrLeave) {
    ASSERT_TRUE(Tap("Controls/PauseButton"));
    EXPECT_TRUE(UniversalFunction::isPaused);
    EXPECT_TRUE(Hud("Pause")->activeInHierarchy());
    ASSERT_TRUE(Tap("Pause/Card/Primary"));
    EXPECT_FALSE(UniversalFunction::isPaused);
    EXPECT_FALSE(Hud("Pause")->activeInHierarchy());

    ASSERT_TRUE(Tap("Controls/PauseButton"));
    ASSERT_TRUE(Tap("Pause/Card/Menu"));
    EXPECT_FALSE(UniversalFunction::isPaused) << "the menu is not left paused";
    EXPECT_EQ(SceneAfter(2), "main-menu");
}

// The recording's download (a browser page opened with ?record) shows on the pause card only
// where the platform can hand it over, and the card keeps its spacing with it or without.
class CountedDownload : public RecordingDownload {
public:
    int* offers;
    explicit CountedDownload(int* count) : offers(count) {}
    void Offer(World&) override { ++*offers; }
};

TEST_P(LevelHud, ThePauseCardOffersTheRecordingOnlyWhereItCanBeHandedOver) {
    // From the bottom of the last row above the card's main buttons to their top.
    auto gapAboveTheMainButtons = [&](const std::string& lastRow) {
        return OnScreenRect(world, Hud("Pause/Card/Primary"))->min.y - OnScreenRect(world, Hud(lastRow))->max.y;
    };
    ASSERT_TRUE(Tap("Controls/PauseButton"));
    EXPECT_FALSE(Hud("Pause/Card/Download")->activeInHierarchy());
    const float without = gapAboveTheMainButtons("Pause/Card/Settings");
    ASSERT_TRUE(Tap("Pause/Card/Primary"));

    int offers = 0;
    world.AddService<RecordingDownload>(std::make_unique<CountedDownload>(&offers));
    world.LoadSceneNow(GetParam().scene);
    RunFor(ControlsShown);
    ASSERT_TRUE(Tap("Controls/PauseButton"));
    ASSERT_TRUE(Hud("Pause/Card/Download")->activeInHierarchy());
    EXPECT_NEAR(gapAboveTheMainButtons("Pause/Card/Download"), without, 1);
    const UIRectArea card = *OnScreenRect(world, Hud("Pause/Card"));
    EXPECT_GE(card.min.y, 0) << "the taller card still fits the screen";
    EXPECT_LE(card.max.y, UISystem::Of(world).screenSize().y);
    ASSERT_TRUE(Tap("Pause/Card/Download"));
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(UniversalFunction::isPaused) << "the player resumes when they are ready";
}

// What the HUD's interface sound source was asked to play since the last look.
std::vector<std::string> InterfaceClips(NullAudioBackend& audio) {
    std::vector<std::string> clips;
    for (const AudioRecord& r : audio.records())
        if (r.action == AudioRecord::Action::OneShot && r.sourceName == "UISounds") clips.push_back(r.clip);
    audio.ClearRecords();
    return clips;
}

TEST_P(LevelHud, ItsButtonsAreHeardAlsoWhileTheGameStandsStill) {
    const std::vector<std::string> swoosh{"audio/ui/swoosh.wav"}, click{"audio/ui/click.wav"};
    audio->ClearRecords();
    ASSERT_TRUE(Tap("Controls/PauseButton"));
    ASSERT_EQ(world.time().timeScale, 0);
    EXPECT_EQ(InterfaceClips(*audio), swoosh) << "the pause card comes in with a swoosh, no click on top";

    ASSERT_TRUE(Tap("Pause/Card/Primary"));
    EXPECT_EQ(InterfaceClips(*audio), click);
    EXPECT_EQ(world.time().timeScale, 1);
    ASSERT_TRUE(Tap("Controls/PauseButton"));
    InterfaceClips(*audio);
    ASSERT_TRUE(Tap("Pause/Card/Menu"));
    EXPECT_EQ(InterfaceClips(*audio), click);
}

TEST_P(LevelHud, TheEndPanelsLeadOnToTheirScenes) {
    // A loss, then its panel's main choice: the same scene again.
    world.FindObject("Director")->GetComponent<game::GameLord>()->GameOver();
    RunFor(0.5f);
    ASSERT_TRUE(Hud("GameOver")->activeInHierarchy());
    ASSERT_TRUE(Tap("GameOver/Card/Primary"));
    ASSERT_EQ(SceneAfter(2), GetParam().scene);

    // In the scene played again, the win panel, from the keyboard: Return takes the main choice.
    Hud("GameOver")->SetActive(false);
    Hud("Win")->SetActive(true);
    requested.clear();
    Input::Of(world).QueueKey(Key::Return, true);
    RunFrames(1);
    Input::Of(world).QueueKey(Key::Return, false);
    EXPECT_EQ(SceneAfter(2), GetParam().afterWin);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelHud, ::testing::ValuesIn(Scenes),
                         [](const ::testing::TestParamInfo<LevelScene>& s) { return SceneParamName(s.param.scene); });

}  // namespace
}  // namespace pa::test
