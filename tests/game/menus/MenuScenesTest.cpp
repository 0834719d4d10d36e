/*
 * Plays the shipped menu scenes by queued taps and checks what follows on screen, in the store, in
 * the audio records and in the statics of UniversalFunction. A test opens a scene, taps objects by
 * their path, lets time run and then looks. That order matters, because a scene change waits for
 * its fade and a panel needs time to come in. Values a screen reads when it comes up are written
 * to the store before Open. The fixture notes scene requests, links and sounds, so a test can ask
 * what the menus did without a browser or a speaker.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/AdsPlaceholderLayout.h"
#include "engine/ads/AdsService.h"
#include "engine/anim/Animator.h"
#include "engine/app/PlayServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/ContentLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/LinkOpener.h"
#include "engine/store/IntStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"
#include "game/menus/BannerClearance.h"
#include "game/menus/Sticky.h"
#include "game/state/UniversalFunction.h"
#include "support/ScreenTap.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;
using game::UniversalFunction;

// Stands in for the platform's way of opening links: an address is noted and nothing else happens,
// so a test can count what was opened.
class RecordingOpener : public LinkOpener {
public:
    std::vector<std::string> opened;
    void Open(World&, const std::string& url) override { opened.push_back(url); }
};

// The shipped menu scenes, played by taps at the buttons' places on screen. Scenes that are
// not menus (the level scenes, the duel) are only noted when asked for.
class MenuScenesTest : public WorldFixture {
protected:
    // The scene source set in SetUp reads through this loader whenever a scene is asked for, so it
    // has to live as long as scenes are loaded.
    ContentLoader content{PA_SOURCE_ASSETS};
    // This pointer and the two below are borrowed, not owned; SetUp points them at objects of the
    // services installed in the world.
    IntStore* store = nullptr;
    NullAudioBackend* audio = nullptr;
    RecordingOpener* opener = nullptr;
    std::vector<std::string> requested;

    void SetUp() override {
        // The picks live in statics, which outlast a world. They are cleared here and again in
        // TearDown, so no test starts with the heroes another one chose.
        UniversalFunction::ResetForTests();
        auto recorder = std::make_unique<RecordingOpener>();
        // Taken before the move below, which leaves recorder null while the object itself lives on
        // with the services.
        opener = recorder.get();
        const PlayServices services =
            InstallPlayServices(world, {.layers = content.layers(), .links = std::move(recorder)});
        store = &services.store;
        audio = services.audio.null();
        // The name is noted before the file is looked for, so a request counts even where there is
        // no such scene. A name without a scenes/<name>.json gets a tree with the one object
        // "Elsewhere", which lets the change go through instead of failing.
        world.SetSceneSource([this](const std::string& name) {
            requested.push_back(name);
            if (fs::exists(fs::path(PA_SOURCE_ASSETS) / "scenes" / (name + ".json"))) return content.LoadScene(name);
            ObjectTree elsewhere;
            elsewhere.Create("Elsewhere");
            return elsewhere;
        });
    }
    void TearDown() override { UniversalFunction::ResetForTests(); }

    // Loads at once, without the fade that a change asked for by a button waits for. Opening the
    // same scene again brings it up anew, with whatever the store holds by then.
    void Open(const std::string& scene) {
        world.LoadSceneNow(scene);
        RunFor(1.2f);  // past the opening fade
    }

    // The first part of the path names a root looked up in the world, the rest is followed from
    // there: "Canvas/Menu/Quit" finds "Canvas" and then "Menu/Quit" below it. A path without a
    // slash, such as "MenuMusic", is the root itself, and a missing root gives null.
    SceneObject* Find(const std::string& path) {
        size_t slash = path.find('/');
        SceneObject* root = world.FindObject(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->Find(path.substr(slash + 1));
    }

    // A finger on the middle of the object, as laid out now; false when it is not on screen.
    bool Tap(const std::string& path) {
        SceneObject* target = Find(path);
        if (!target) ADD_FAILURE() << "no object " << path;
        // Worked out anew for each tap, so a button that has moved since the last one is still hit
        // in its middle.
        const std::optional<UIRectArea> rect = OnScreenRect(world, target);
        if (!rect) return false;
        QueueTap(world, rect->center());
        // Enough for the direct answer to a tap, such as its click or a changed label. A change of
        // scene takes longer, and the caller has to run on for it.
        RunFrames(2);
        return true;
    }

    // False for a missing object as well as for one that is switched off itself or lies under a
    // parent that is.
    bool Shown(const std::string& path) {
        SceneObject* o = Find(path);
        return o && o->activeInHierarchy();
    }

    // The clips the scene's interface sounds played since the last look.
    std::vector<std::string> InterfaceClips() {
        std::vector<std::string> clips;
        // Music and other sources are left out by the source's name, and actions other than
        // one-shots by their kind.
        for (const AudioRecord& r : audio->records())
            if (r.action == AudioRecord::Action::OneShot && r.sourceName == "UISounds") clips.push_back(r.clip);
        // Everything recorded is dropped, not just the clips returned, so the next look starts
        // from here.
        audio->ClearRecords();
        return clips;
    }
};

// The comparisons are strict, so rectangles that share just an edge do not overlap: x from 0 to 10
// beside x from 10 to 20 fails at 10 < 10.
bool Overlap(const UIRectArea& a, const UIRectArea& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// First the layout at rest is measured, then a walk through two screens checks that each kind of
// press is answered by exactly one clip.
TEST_F(MenuScenesTest, TheMainMenuButtonsAreThumbSizedFitBesideTheTitleAndTheBannerAndClick) {
    constexpr float MinButtonHeight = 96;  // reference pixels, as the HUD's controls
    Open("main-menu");
    const Vec2 screen = UISystem::Of(world).screenSize();
    // The rectangles below are compared with the banner as they are, without the canvas's
    // ScaleFactor, so the checks depend on this size.
    ASSERT_EQ(screen, Vec2(1280, 720));
    const UIRectArea panel = *OnScreenRect(world, Find("Canvas/Menu"));
    // The y axis runs downwards: the panel's upper edge must not lie above the lower edge of the
    // subtitle.
    EXPECT_GE(panel.min.y, OnScreenRect(world, Find("Canvas/Subtitle"))->max.y);
    EXPECT_GE(panel.min.x, 0);
    EXPECT_LE(panel.max.y, screen.y);
    // The banner's place is calculated from the ads service and the screen size; it is not an
    // object of the scene that Find could reach.
    const AdsPlaceholderLayout ads = AdsPlaceholderLayout::Of(AdsService::Of(world), screen.x, screen.y);
    ASSERT_EQ(ads.banners.size(), 1u) << "the main menu shows its banner";
    const ScreenRect& b = ads.banners[0].rect;
    EXPECT_FALSE(Overlap(panel, {{b.x, b.y}, {b.x + b.width, b.y + b.height}})) << "the banner covers the menu";

    // All children of the panel are taken as buttons, so anything else put in there would have to
    // meet the same height.
    const std::vector<SceneObject*> buttons = Find("Canvas/Menu")->children();
    ASSERT_FALSE(buttons.empty());
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(buttons[i]->name);
        const UIRectArea rect = *OnScreenRect(world, buttons[i]);
        EXPECT_GE(rect.size().y, MinButtonHeight);
        EXPECT_TRUE(panel.Contains(rect.min) && panel.Contains(rect.max)) << "outside its panel";
        // Neighbours alone are compared, which is enough while the children follow each other in
        // one direction. The first has none before it, and i - 1 would wrap around for it.
        if (i > 0) {
            EXPECT_FALSE(Overlap(rect, *OnScreenRect(world, buttons[i - 1])));
        }
    }

    // The scene's opening has made sounds of its own; left in the records they would be returned
    // along with the click.
    audio->ClearRecords();
    ASSERT_TRUE(Tap("Canvas/Menu/FreePlay"));
    EXPECT_EQ(InterfaceClips(), std::vector<std::string>{"audio/ui/click.wav"});
    // Time for the fade and for the next scene to come up. The click was already collected, so
    // what is heard now belongs to the new screen.
    RunFor(1.2f);
    ASSERT_EQ(world.sceneName(), "level-selection");
    EXPECT_EQ(InterfaceClips(), std::vector<std::string>{"audio/ui/swoosh.wav"}) << "the next screen's panel comes in";
    // With no progress stored just the first level is open, so a single step reaches a locked one.
    ASSERT_TRUE(Tap("Canvas/Next"));
    ASSERT_TRUE(Shown("Canvas/Bottom/Locked"));
    EXPECT_EQ(InterfaceClips(), std::vector<std::string>{"audio/ui/swoosh.wav"}) << "the view glides to the next level";
    ASSERT_TRUE(Tap("Canvas/Bottom/Locked"));
    EXPECT_EQ(InterfaceClips(), std::vector<std::string>{"audio/ui/thump.wav"}) << "a locked level refuses the tap";
}

// An ad banner keeps its size in points, so in a narrow window it spans most of the width: the
// buttons along the bottom edge move up out from under it, and where nothing is covered
// (a desktop window) nothing moves.
TEST_F(MenuScenesTest, NoBannerCoversAButtonInLandscapeOrPortrait) {
    // Alternatives such as Play and Locked are both listed, and whichever is not active is passed
    // over below.
    const struct {
        const char* scene;
        std::vector<std::string> buttons;
    } menus[] = {
        {"main-menu", {"Canvas/Menu", "Canvas/Settings", "Canvas/HowToPlay"}},
        {"level-selection", {"Canvas/Bottom/Play", "Canvas/Bottom/Locked"}},
    };
    const Vec2 screens[] = {{1280, 720}, {844, 390}, {800, 600}, {2560, 1080}, {450, 800}, {390, 844}};
    for (const auto& menu : menus) {
        for (const Vec2 screen : screens) {
            SCOPED_TRACE(std::string(menu.scene) + " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
            // Set before the scene is opened, so its opening already runs at the size under test.
            UISystem::Of(world).SetScreenSize(screen);
            Open(menu.scene);
            const AdsPlaceholderLayout ads = AdsPlaceholderLayout::Of(AdsService::Of(world), screen.x, screen.y);
            // Without a banner the overlap checks below would pass with nothing compared.
            ASSERT_FALSE(ads.banners.empty());
            for (const std::string& path : menu.buttons) {
                const SceneObject* button = Find(path);
                ASSERT_TRUE(button) << path;
                if (!button->activeInHierarchy()) continue;
                // OnScreenRect answers in the canvas's units, the banner is given in window
                // pixels. At a scale of 0.5, for example, a button from y 600 to 700 covers the
                // pixels 300 to 350, and that is what may not meet the banner.
                const float scale = UILayout::CanvasOf(*button)->ScaleFactor(screen);
                const UIRectArea area = *OnScreenRect(world, button);
                const UIRectArea pixels{area.min * scale, area.max * scale};
                EXPECT_GE(pixels.min.y, 0) << path;
                EXPECT_LE(pixels.max.y, screen.y) << path << " runs off the bottom";
                for (const auto& banner : ads.banners) {
                    const ScreenRect& b = banner.rect;
                    EXPECT_FALSE(Overlap(pixels, {{b.x, b.y}, {b.x + b.width, b.y + b.height}})) << path << " is under the banner";
                }
            }
            const std::vector<game::BannerClearance*> clearances = world.FindActive<game::BannerClearance>();
            ASSERT_EQ(clearances.size(), 1u);
            // Other sizes may shift the buttons or not, as long as the checks above hold; at this
            // one the shift has to be exactly 0.
            if (screen == Vec2(1280, 720)) {
                EXPECT_EQ(clearances[0]->shift(), 0) << "a desktop window's menu stays as laid out";
            }
        }
    }
}

// A tap on something locked is answered beyond the thump: the button shakes its head and comes
// back to rest, and where the button does not itself say what opens it, a line says so for a
// while and then goes.
TEST_F(MenuScenesTest, ALockedButtonShakesAndSaysWhatOpensIt) {
    // One locked button and the way to it. Where hint is null, says is not looked at.
    struct Case {
        const char* scene;
        std::vector<std::string> before;  // taps that bring the locked button up
        const char* locked;
        const char* hint;  // none where the button's own text names the way in
        const char* says;
    };
    // All four locks rest on an empty store. For Hask the player's hero has to be picked and
    // confirmed first, since the enemy panel comes after that.
    const Case cases[] = {
        {"level-selection", {"Canvas/Next"}, "Canvas/Bottom/Locked", nullptr, ""},
        {"campaign-selection", {}, "Canvas/Cards/Ridge/Locked", nullptr, ""},
        {"hero-selection", {"Canvas/PlayerPanel/Grid/Nova"}, "Canvas/PlayerSelect/Locked",
         "Canvas/PlayerSelect/Locked/Hint", "Win 3 Shore levels to unlock Nova"},
        {"hero-selection", {"Canvas/PlayerPanel/Grid/Pip", "Canvas/PlayerSelect/Active", "Canvas/EnemyPanel/Grid/Hask"},
         "Canvas/EnemySelect/Locked", "Canvas/EnemySelect/Locked/Hint", "Win 2 Ridge levels to unlock Hask"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.locked);
        // Each case opens its scene afresh, so the taps in before start from the screen's first
        // state.
        Open(c.scene);
        for (const std::string& path : c.before) {
            ASSERT_TRUE(Tap(path)) << path;
            // Gives what the tap set moving time to settle before the next tap takes its aim.
            RunFor(0.6f);
        }
        ASSERT_TRUE(Shown(c.locked));
        SceneObject& button = *Find(c.locked);
        // The resting place has to be read before the tap, because the shake may already be under
        // way when Tap returns.
        const Vec3 rest = button.transform().localPosition();
        audio->ClearRecords();
        ASSERT_TRUE(Tap(c.locked));
        EXPECT_EQ(InterfaceClips(), std::vector<std::string>{"audio/ui/thump.wav"});
        float widest = 0;
        // The offset is measured before each frame runs, so the samples reach from 2 frames after
        // the tap to 31. The shake has to be over after 32, when the position must equal the
        // resting one exactly. It goes sideways, hence the fixed y.
        for (int frame = 0; frame < 30; ++frame) {
            widest = std::max(widest, std::abs(button.transform().localPosition().x - rest.x));
            EXPECT_FLOAT_EQ(button.transform().localPosition().y, rest.y);
            RunFrames(1);
        }
        EXPECT_GT(widest, 4) << "no shake to be seen";
        EXPECT_EQ(button.transform().localPosition(), rest) << "the shake ends where the button rests";
        if (c.hint) {
            ASSERT_TRUE(Shown(c.hint));
            EXPECT_EQ(Find(std::string(c.hint) + "/Text")->GetComponent<Text>()->text, c.says);
            // The line was still up half a second or so after the tap; with these seconds added it
            // must have gone.
            RunFor(3);
            EXPECT_FALSE(Shown(c.hint)) << "the line goes after a while";
        }
    }
}

TEST_F(MenuScenesTest, FromTheMainMenuThroughBothHeroPicksToTheDuel) {
    Open("main-menu");
    // Held as a Ref because the scene is replaced below: a plain pointer would stay non-null
    // whether the object lived on or not.
    Ref<SceneObject> music(Find("MenuMusic"));
    ASSERT_TRUE(Tap("Canvas/Menu/Duel"));
    RunFor(1.2f);
    ASSERT_EQ(world.sceneName(), "hero-selection");
    EXPECT_TRUE(music) << "the menu music goes on";
    EXPECT_EQ(world.FindActive<game::Sticky>().size(), 1u);
    RunFor(1);

    EXPECT_FALSE(Shown("Canvas/PlayerSelect/Active")) << "nothing picked yet";
    ASSERT_TRUE(Tap("Canvas/PlayerPanel/Grid/Vex"));
    SceneObject* spot = Find("PlayerStand/Spot");
    ASSERT_EQ(spot->children().size(), 1u);
    // The one child of the spot is the hero shown. The Ref tells later whether this very object is
    // still there, not just some other in its place.
    Ref<SceneObject> preview(spot->children()[0]);
    EXPECT_TRUE(Shown("Canvas/InfoCards/InfoVex"));
    RunFor(1);
    ASSERT_TRUE(preview);
    EXPECT_LT(glm::distance(preview->transform().position(), spot->transform().position()), 0.1f)
        << "the preview stands on its stand";
    EXPECT_EQ(preview->GetComponent<Animator>()->currentState(), "idle");
    // The pick is kept as a template path under "player", with the name beside it, in statics that
    // outlast the change to the duel.
    EXPECT_EQ(UniversalFunction::savedChars.at("player").path(), "templates/units/vex.json");
    EXPECT_EQ(UniversalFunction::playerName, "VEX");

    // Confirming the player's hero stays in the same scene: its panel leaves and the enemy's takes
    // over.
    ASSERT_TRUE(Tap("Canvas/PlayerSelect/Active"));
    RunFor(1.2f);
    EXPECT_FALSE(Shown("Canvas/PlayerPanel"));
    EXPECT_TRUE(Shown("Canvas/Back"));
    ASSERT_TRUE(Tap("Canvas/EnemyPanel/Grid/Nova"));  // locked: no Shore progress yet
    EXPECT_TRUE(Shown("Canvas/EnemySelect/Locked"));
    EXPECT_FALSE(Shown("Canvas/EnemySelect/Active"));
    EXPECT_TRUE(Tap("Canvas/EnemySelect/Locked"));
    // As long as a real change of scene is given elsewhere in this test, so the name is not merely
    // checked too early.
    RunFor(1.2f);
    EXPECT_EQ(world.sceneName(), "hero-selection") << "a locked pick cannot be fought";

    ASSERT_TRUE(Tap("Canvas/EnemyPanel/Grid/Gorm"));
    ASSERT_TRUE(Tap("Canvas/EnemySelect/Active"));
    RunFor(1.2f);
    // The last name asked for is checked, so it does not matter what the duel scene itself does
    // once loaded.
    EXPECT_EQ(requested.back(), "duel");
    // Picking the enemy must leave the player's entry and name as they were.
    EXPECT_EQ(UniversalFunction::savedChars.at("player").path(), "templates/units/vex.json");
    EXPECT_EQ(UniversalFunction::savedChars.at("enemy").path(), "templates/units/gorm.json");
    EXPECT_EQ(UniversalFunction::playerName, "VEX");
    EXPECT_EQ(UniversalFunction::enemyName, "GORM");
}

// Progress is read when the screen comes up, so the scene is opened twice: once with an empty
// store, where Ridge is shut, and once after three Shore levels.
TEST_F(MenuScenesTest, TheCampaignScreenOpensRidgeByShoreProgressAndStartsEachAtItsFirstLevel) {
    Open("campaign-selection");
    EXPECT_TRUE(Shown("Canvas/Cards/Shore/Play"));
    EXPECT_FALSE(Shown("Canvas/Cards/Ridge/Play"));

    store->SetInt("shore-unlocked-level", 3);
    // Values other than 0, so the return to the first level can be seen. The default of -1 in the
    // checks tells a written 0 from a missing key.
    store->SetInt("shore-current-level", 2);
    store->SetInt("ridge-current-level", 4);
    Open("campaign-selection");
    EXPECT_TRUE(Shown("Canvas/Cards/Ridge/Play"));
    EXPECT_EQ(store->GetInt("shore-current-level", -1), 0);
    EXPECT_EQ(store->GetInt("ridge-current-level", -1), 0);
    ASSERT_TRUE(Tap("Canvas/Cards/Ridge/Play"));
    RunFor(1.2f);
    EXPECT_EQ(requested.back(), "campaign-ridge");
}

// The store counts from 0 and the titles from 1: with 1 unlocked, "Level 1" and "Level 2" can be
// played and "Level 3", index 2, cannot.
TEST_F(MenuScenesTest, TheLevelScreenNamesTheLevelAndOffersPlayUpToTheUnlockedOne) {
    store->SetInt("unlocked-level", 1);
    Open("level-selection");
    // Looks the label up and reads it at each call, so it gives the text as of the latest tap.
    auto shown = [&] { return Find("Canvas/Shown")->GetComponent<Text>()->text; };
    EXPECT_EQ(shown(), "Level 1: Landing");
    EXPECT_TRUE(Shown("Canvas/Bottom/Play"));
    ASSERT_TRUE(Tap("Canvas/Next"));
    EXPECT_EQ(shown(), "Level 2: The Ring");
    EXPECT_TRUE(Shown("Canvas/Bottom/Play"));
    ASSERT_TRUE(Tap("Canvas/Next"));
    EXPECT_EQ(shown(), "Level 3: Tide Pools");
    EXPECT_FALSE(Shown("Canvas/Bottom/Play"));
    EXPECT_TRUE(Shown("Canvas/Bottom/Locked"));
    ASSERT_TRUE(Tap("Canvas/Prev"));
    ASSERT_TRUE(Tap("Canvas/Bottom/Play"));
    RunFor(1.2f);
    EXPECT_EQ(requested.back(), "level");
    EXPECT_EQ(store->GetInt("current-level"), 1) << "the level scene plays the shown level";
}

// The levels have the indexes 0 to 9, so 10 stands for no level at all. The screen must have a
// text for it, and Next must lead back to the first.
TEST_F(MenuScenesTest, AfterTheLastLevelWasWonTheLevelScreenStillWorks) {
    store->SetInt("unlocked-level", 10);
    store->SetInt("current-level", 10);
    Open("level-selection");
    EXPECT_EQ(Find("Canvas/Shown")->GetComponent<Text>()->text, "All levels won! Play to start over");
    ASSERT_TRUE(Tap("Canvas/Next"));
    EXPECT_EQ(Find("Canvas/Shown")->GetComponent<Text>()->text, "Level 1: Landing");
}

TEST_F(MenuScenesTest, TheMainMenuLinksOutAndQuitsByButtonOrEscape) {
    Open("main-menu");
    ASSERT_TRUE(Tap("Canvas/Menu/More"));
    // The tap is counted; which address it opened is not compared.
    EXPECT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(world.sceneName(), "main-menu");
    EXPECT_FALSE(world.quitRequested());
    Input::Of(world).QueueKey(Key::Escape, true);
    RunFrames(1);
    EXPECT_TRUE(world.quitRequested());

    // A second world, because the first has its quit request by now. It gets its own scene source,
    // so its scenes do not turn up in requested.
    World other(1);
    other.SetSceneSource(content.SceneSource());
    InstallPlayServices(other, {.layers = content.layers()});
    other.LoadSceneNow("level-selection");
    other.Frame(FrameDt);
    Input::Of(other).QueueKey(Key::Escape, true);
    other.Frame(FrameDt);
    EXPECT_FALSE(other.quitRequested()) << "elsewhere Escape goes back instead";
    EXPECT_EQ(other.pendingScene(), "") << "the change waits for the fade";
    // These frames cover the fade and the loading behind it; right after the key there was not
    // even a pending scene.
    for (int i = 0; i < 72; ++i) other.Frame(FrameDt);
    EXPECT_EQ(other.sceneName(), "main-menu");
}

// In a browser tab the player closes the tab: the menu offers no Quit and Escape does nothing.
TEST_F(MenuScenesTest, WhereTheGameCannotQuitTheMainMenuOffersNoQuit) {
    // Both rounds share one world. The one that cannot quit goes first, so a quit request from the
    // other cannot show up in its check.
    for (bool canQuit : {false, true}) {
        SCOPED_TRACE(canQuit ? "can quit" : "cannot quit");
        // Has to be set before the scene opens, so the menu comes up with or without its Quit
        // button.
        world.SetCanQuit(canQuit);
        Open("main-menu");
        EXPECT_EQ(Shown("Canvas/Menu/Quit"), canQuit);
        EXPECT_EQ(Shown("Canvas/Hint"), canQuit) << "the \"Esc quits\" hint";
        EXPECT_TRUE(Shown("Canvas/Menu/More"));
        // The panel ends below its last shown button, with the same margin either way.
        const UIRectArea panel = *OnScreenRect(world, Find("Canvas/Menu"));
        // The panel has to shrink when Quit is gone: the same margin of 12, give or take 1, is
        // measured from More then.
        const UIRectArea last = *OnScreenRect(world, Find(canQuit ? "Canvas/Menu/Quit" : "Canvas/Menu/More"));
        EXPECT_NEAR(panel.max.y - last.max.y, 12, 1);
        Input::Of(world).QueueKey(Key::Escape, true);
        RunFrames(1);
        EXPECT_EQ(world.quitRequested(), canQuit);
        // The key is let go again, so that the next round's Escape is a new press and not one
        // still held.
        Input::Of(world).QueueKey(Key::Escape, false);
        RunFrames(1);
    }
}

}  // namespace
}  // namespace pa::test
