/*
 * Drives a scene changer frame by frame in a world built in code and checks what happens, and in
 * what order, when a scene is left: the banner hides, the menu's exit triggers fire, the panel
 * fades in and the next scene loads. SetUp installs the recorders for links and loads. A test then
 * calls Build to make the menu, advances frames, and compares the panel's alpha, the ad log and
 * the recorded loads with the expected timing. The pointers set in Build are null until it has
 * run. The Escape test needs no menu and makes its own worlds.
 */
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/ads/AdsService.h"
#include "engine/anim/Animator.h"
#include "engine/app/PlayServices.h"
#include "engine/input/Input.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/UIGroup.h"
#include "game/ads/AdsManager.h"
#include "game/flow/SceneChanger.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

using game::AdsManager;
using game::SceneChanger;

// Keeps the URLs in call order instead of opening them, so a test can compare the exact strings
// handed over.
class RecordingOpener : public LinkOpener {
public:
    std::vector<std::string> opened;
    void Open(World&, const std::string& url) override { opened.push_back(url); }
};

// A menu scene in code: a scene changer with a fade panel, an ad manager and two menu
// elements; loading any scene only records its name.
class SceneChangerTest : public WorldFixture {
protected:
    std::vector<std::string> loads;
    float alphaAtLoad = -1;  // the panel's, read while the old scene still stood
    SceneChanger* changer = nullptr;
    RecordingOpener* opener = nullptr;
    UIGroup* panel = nullptr;
    AdsManager* ads = nullptr;
    Animator* title = nullptr;
    Animator* buttons = nullptr;

    void SetUp() override {
        auto recorder = std::make_unique<RecordingOpener>();
        // Taken before the move below, which gives the recorder away to the play services; the
        // tests read it through this plain pointer.
        opener = recorder.get();
        InstallPlayServices(world, {.links = std::move(recorder)});
        world.SetSceneSource([this](const std::string& name) {
            loads.push_back(name);
            // The check covers a load before Build has made the panel. The pointer is not cleared
            // afterwards, so tests must not read the panel once a scene has loaded.
            if (panel) alphaAtLoad = panel->alpha;
            ObjectTree tree;
            tree.Create("LoadedScene");
            return tree;
        });
    }

    void Build(bool withPanel = true) {
        ads = world.CreateObject("Ads").AddComponent<AdsManager>();
        ads->showInitial = true;
        ads->bannerAdUnitId = "menu-banner";
        SceneObject& fade = world.CreateObject("Fade");
        panel = fade.AddComponent<UIGroup>();
        fade.SetActive(false);
        title = world.CreateObject("Title").AddComponent<Animator>();
        buttons = world.CreateObject("Buttons").AddComponent<Animator>();
        changer = world.CreateObject("Changer").AddComponent<SceneChanger>();
        changer->adsLord = ads;
        // The panel object is made either way and only the changer's reference stays unset, so the
        // scene source can still read an alpha.
        if (withPanel) changer->fadePanel = panel;
        changer->menuAnims = {title, buttons};
    }

    bool PanelShown() const { return panel->object().activeSelf(); }
    // Needs at least one logged ad call, since it takes the last line of the log.
    std::string LastAdCall() { return AdsService::Of(world).calls().Lines().back(); }

    // Runs frames until the panel's alpha stops moving in `direction`, or a scene loads;
    // returns the alphas seen after each frame (for the frame that loaded a scene, the alpha
    // the load saw: the panel went with the old scene).
    std::vector<float> RunFade(float dt = FrameDt, int limit = 400) {
        std::vector<float> alphas;
        size_t loadsBefore = loads.size();
        // The limit bounds a fade that neither ends nor loads: the result then holds 400 entries
        // and fails the callers' size checks instead of hanging the test.
        for (int i = 0; i < limit && loads.size() == loadsBefore; ++i) {
            world.Frame(dt);
            if (loads.size() != loadsBefore) {
                alphas.push_back(alphaAtLoad);
                break;
            }
            alphas.push_back(panel->alpha);
            // Alpha 0 alone does not mean the end, because a closing fade also starts at 0, but
            // with its panel shown. Hidden and 0 together mark a finished opening fade.
            if (!PanelShown() && panel->alpha == 0) break;
        }
        return alphas;
    }
};

class SceneChangerFade : public SceneChangerTest, public ::testing::WithParamInterface<int> {};

// Fifty steps of 0.02, one every 0.01 s of game time: half a second each way at any frame rate.
TEST_P(SceneChangerFade, TheSceneOpensFromBehindThePanelAndLeavesBehindItAgain) {
    {
        const int fps = GetParam();
        Build();
        const float dt = 1.0f / static_cast<float>(fps);
        // Whole frames needed to cover a time. At 30 fps, 0.49 s is 14.7 frames, so 15, and 0.50 s
        // is 15 as well; the 1e-3 keeps rounding in dt from turning an exact 15 into 16.
        auto frames = [dt](double seconds) { return static_cast<size_t>(std::ceil(seconds / dt - 1e-3)); };
        // Equal neighbours pass, since a frame at 144 fps lasts about 0.007 s and may hold no fade
        // step. The sign is -1 for falling alphas and 1 for rising ones.
        auto monotonic = [](const std::vector<float>& alphas, float sign) {
            for (size_t i = 1; i < alphas.size(); ++i)
                if ((alphas[i] - alphas[i - 1]) * sign < 0) return false;
            return true;
        };

        std::vector<float> opening = RunFade(dt);
        EXPECT_GE(opening.size(), frames(0.49));
        EXPECT_LE(opening.size(), frames(0.50) + 1);
        EXPECT_TRUE(monotonic(opening, -1));
        EXPECT_EQ(opening.back(), 0.0f);
        EXPECT_FALSE(PanelShown());
        EXPECT_FALSE(changer->IsCallPending("FaderOut"));

        RunFor(1.5f, dt);  // the banner is up by now
        ASSERT_EQ(LastAdCall(), "Show Banner#2");
        changer->MoveScene("arena");
        // No frame has run since MoveScene, so the hidden banner, the exit triggers and the panel
        // shown at alpha 0 are all the work of the call itself.
        EXPECT_EQ(LastAdCall(), "Hide Banner#2") << "the banner goes first";
        EXPECT_EQ(title->TriggerCount("exit"), 1);
        EXPECT_EQ(buttons->TriggerCount("exit"), 1);
        EXPECT_TRUE(PanelShown());
        EXPECT_EQ(panel->alpha, 0.0f);

        std::vector<float> closing = RunFade(dt);
        EXPECT_GE(closing.size(), frames(0.49));
        EXPECT_LE(closing.size(), frames(0.50) + 1);
        EXPECT_TRUE(monotonic(closing, 1));
        EXPECT_EQ(closing.back(), 1.0f);
        EXPECT_EQ(loads, std::vector<std::string>{"arena"}) << "loaded only once the panel is opaque";
        EXPECT_EQ(world.sceneName(), "arena");
    }
}

// At 30 fps a frame spans about three steps of 0.01 s, at 144 fps less than one, so both several
// steps in a frame and frames without a step are covered.
INSTANTIATE_TEST_SUITE_P(FrameRates, SceneChangerFade, ::testing::Values(30, 60, 144),
                         [](const ::testing::TestParamInfo<int>& p) { return std::to_string(p.param) + "fps"; });

TEST_F(SceneChangerTest, WithoutAPanelTheSceneChangesAtOnceWithoutWaitingForTheExitAnimations) {
    Build(/*withPanel=*/false);
    RunFor(1.5f);
    changer->MoveScene("arena");
    EXPECT_EQ(LastAdCall(), "Hide Banner#2");
    EXPECT_EQ(title->TriggerCount("exit"), 1);
    EXPECT_EQ(buttons->TriggerCount("exit"), 1);
    // A single frame is enough here, where a fade would have taken half a second.
    RunFrames(1);
    EXPECT_EQ(loads, std::vector<std::string>{"arena"});
}

TEST_F(SceneChangerTest, ASecondChangeRestartsTheFadeAtDoubleSpeedAndOnlyTheLastSceneLoads) {
    Build();
    RunFor(1.5f);
    changer->MoveScene("first");
    RunFor(0.1f);  // ten steps
    // Ten steps of 0.02 make 0.2; the tolerance lets the count be one step off.
    EXPECT_NEAR(panel->alpha, 0.2f, 0.021f);
    changer->MoveScene("second");
    EXPECT_EQ(title->TriggerCount("exit"), 2);
    EXPECT_EQ(panel->alpha, 0.0f);
    // Two fades side by side: twice as fast, a quarter of a second to opaque.
    std::vector<float> rest = RunFade();
    // Two fades add 0.04 every 0.01 s, so 25 rounds or 0.25 s reach 1. That is 15 frames at 60
    // fps, give or take one.
    EXPECT_GE(rest.size(), 14u);
    EXPECT_LE(rest.size(), 16u);
    // RunFade stops at the first load, so these frames would reveal a late load of the other
    // scene.
    RunFrames(60);
    EXPECT_EQ(loads, std::vector<std::string>{"second"});
}

// Left before the ad manager's first show (a second in), the banner comes up during the fade;
// it must not stay over the next scene, which only hides its own banner.
TEST_F(SceneChangerTest, TheBannerIsHiddenWhenTheNextSceneLoadsEvenIfItCameUpDuringTheFade) {
    Build();
    // At 0.7 s the opening fade (0.5 s) is over and the first show (1 s) is still to come. Another
    // 0.4 s leads to 1.1 s, past the show but before the closing fade ends at 1.2 s.
    RunFor(0.7f);  // loaded, not shown yet
    changer->MoveScene("arena");
    RunFor(0.4f);
    ASSERT_EQ(AdsService::Of(world).VisibleBanners().size(), 1u) << "the first show came during the fade";
    RunFade();
    ASSERT_EQ(loads, std::vector<std::string>{"arena"});
    EXPECT_TRUE(AdsService::Of(world).VisibleBanners().empty());
}

TEST_F(SceneChangerTest, AChangeDuringTheOpeningFadeHidesThePanelAndStillLoads) {
    Build();
    RunFrames(5);
    ASSERT_TRUE(PanelShown());
    changer->MoveScene("arena");
    RunFrames(1);
    EXPECT_FALSE(PanelShown()) << "the opening fade ends on its next step";
    EXPECT_FALSE(changer->IsCallPending("FaderOut"));
    // The load does not depend on the panel being visible: the closing fade still runs to its end.
    RunFrames(60);
    EXPECT_EQ(loads, std::vector<std::string>{"arena"});
}

TEST_F(SceneChangerTest, TheDelayedChangeAndTheFadesRunOnGameTime) {
    Build();
    changer->delayedChange = true;
    changer->target = "next";
    RunFrames(1);
    float frozenAlpha = panel->alpha;
    world.time().timeScale = 0;  // a paused level
    // Far more frames than the one-second delay would need, so a timer that ignored the time scale
    // would show up here.
    RunFrames(180);
    EXPECT_EQ(panel->alpha, frozenAlpha);
    EXPECT_EQ(title->TriggerCount("exit"), 0);
    world.time().timeScale = 1;

    // The pause added nothing to game time, so going back one frame still gives the moment before
    // start-up.
    const double start = world.time().time - FrameDt;  // start-up ran in the first frame
    while (world.time().time < start + 1 - 0.02) world.Frame(FrameDt);
    EXPECT_EQ(title->TriggerCount("exit"), 0);
    while (world.time().time < start + 1 + 0.02) world.Frame(FrameDt);
    EXPECT_EQ(title->TriggerCount("exit"), 1) << "the same steps as a button's change";
    EXPECT_EQ(LastAdCall(), "Hide Banner#2");
    RunFrames(60);
    EXPECT_EQ(loads, std::vector<std::string>{"next"});
}

TEST_F(SceneChangerTest, EscapeQuitsOnlyInTheMainMenu) {
    for (bool mainMenu : {false, true}) {
        SCOPED_TRACE(mainMenu ? "main menu" : "another scene");
        // A fresh world for each case keeps a quit request in one from showing up in the other.
        World w(1);
        w.AddService(std::make_unique<Input>());
        auto* c = w.CreateObject("Changer").AddComponent<SceneChanger>();
        c->mainMenu = mainMenu;
        w.Frame(FrameDt);
        w.Frame(FrameDt);
        EXPECT_FALSE(w.quitRequested());
        Input::Of(w).QueueKey(Key::Escape, true);
        w.Frame(FrameDt);
        EXPECT_EQ(w.quitRequested(), mainMenu);
    }
}

TEST_F(SceneChangerTest, QuitAndTheLinkButtonDoNotChangeScene) {
    Build();
    RunFrames(2);
    // Spaces, quotes and shell characters would reveal any escaping or trimming on the way to the
    // opener.
    const std::string odd = "https://example.invalid/a b?q=1&r=$(id);echo 'x'";
    changer->Invoke("OpenSite", OpArg(odd));
    changer->OpenSite("");
    EXPECT_EQ(opener->opened, (std::vector<std::string>{odd, ""})) << "handed on unchanged";
    RunFrames(2);
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(world.quitRequested());
    changer->Invoke("ExitApp");
    EXPECT_TRUE(world.quitRequested()) << "at once, no fade";
}

}  // namespace
}  // namespace pa::test
