#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/IntStore.h"
#include "engine/ui/Button.h"
#include "game/menus/GameSettings.h"
#include "game/menus/SettingsApplier.h"
#include "game/menus/SettingsPanel.h"
#include "game/player/SmoothCameraFollow.h"
#include "game/state/UniversalFunction.h"
#include "support/CountingHaptics.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

using game::GameSettings;
using game::SettingsPanel;
using game::SmoothCameraFollow;

// A world as the game sets one up, on a store in `folder`, with a camera rig.
struct SettingsWorld {
    World world{1};
    AudioSystem* audio = nullptr;
    SmoothCameraFollow* rig = nullptr;

    explicit SettingsWorld(const std::filesystem::path& folder, std::unique_ptr<Haptics> haptics = std::make_unique<NoHaptics>()) {
        ContentLoader content(PA_SOURCE_ASSETS);
        Log quiet;
        audio = &InstallPlayServices(world, {.store = IntStore::Open(folder, quiet),
                                             .layers = content.layers(),
                                             .haptics = std::move(haptics)})
                     .audio;
        rig = world.CreateObject("CameraRig").AddComponent<SmoothCameraFollow>();
    }
    void Frame() { world.Frame(1.0f / 60); }
};

TEST(Settings, AreKeptAcrossARestartAndAppliedAtOnce) {
    TempFolder folder("settings");
    {
        SettingsWorld game(folder.path);
        auto* panel = game.world.CreateObject("Settings").AddComponent<SettingsPanel>();
        game.Frame();
        for (int i = 0; i < 3; ++i) panel->MusicDown();
        panel->EffectsDown();
        panel->ToggleCalmCamera();
        EXPECT_FLOAT_EQ(game.audio->musicVolume(), 0.7f);
        EXPECT_FLOAT_EQ(game.audio->effectsVolume(), 0.9f);
        EXPECT_FALSE(game.rig->calm);
    }
    // The next run of the game: the scene's applier sets everything up before play.
    SettingsWorld again(folder.path);
    again.world.CreateObject("UISounds").AddComponent<game::SettingsApplier>();
    EXPECT_FLOAT_EQ(again.audio->musicVolume(), 1.0f);
    again.Frame();
    EXPECT_FLOAT_EQ(again.audio->musicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(again.audio->effectsVolume(), 0.9f);
    EXPECT_FALSE(again.rig->calm);
    EXPECT_TRUE(Haptics::Of(again.world).enabled());
}

TEST(Settings, AHandEditedStoreReadsAsTheNearestValidValues) {
    TempFolder folder("settings-edited");
    SettingsWorld game(folder.path);
    IntStore& store = *game.world.Service<IntStore>();
    struct Case {
        int stored, music;
    };
    for (const Case& c : {Case{250, 100}, Case{-40, 0}, Case{35, 35}}) {
        store.SetInt(std::string(GameSettings::musicVolumeKey), c.stored);
        store.SetInt(std::string(GameSettings::calmCameraKey), 7);
        const GameSettings s = GameSettings::Load(game.world);
        EXPECT_EQ(s.musicVolume, c.music) << c.stored;
        EXPECT_TRUE(s.calmCamera);
    }
}

// Keys (and a gamepad's pad, which arrives as W A S D and Space) work the panel: rows up and
// down, values left and right, switches flipped. The vibration row is offered only where
// something can vibrate, and switching it on gives a buzz to feel.
TEST(Settings, KeysWorkThePanelAndVibrationIsOfferedOnlyWhereItCanBeFelt) {
    for (bool motor : {false, true}) {
        SCOPED_TRACE(motor ? "with a motor" : "without one");
        TempFolder folder("settings-keys");
        int pulses = 0;
        SettingsWorld game(folder.path, motor ? std::unique_ptr<Haptics>(std::make_unique<CountingHaptics>(&pulses))
                                              : std::make_unique<NoHaptics>());
        // Wired before it shows, as content is.
        SceneObject& screen = game.world.CreateObject("Settings");
        screen.SetActive(false);
        auto* panel = screen.AddComponent<SettingsPanel>();
        for (const char* row : {"Music", "Effects", "CalmCamera", "Vibration"})
            panel->rows.push_back(game.world.CreateObject(row, &panel->object()));
        panel->vibrationRow = panel->rows[3];
        screen.SetActive(true);
        game.Frame();
        EXPECT_EQ(panel->rows[3]->activeSelf(), motor);

        Input& input = Input::Of(game.world);
        auto tap = [&](Key k) {
            input.QueueKey(k, true);
            game.Frame();
            input.QueueKey(k, false);
            game.Frame();
        };
        tap(Key::A);  // music down
        tap(Key::Down);
        tap(Key::Left);  // effects down
        tap(Key::Left);
        tap(Key::S);
        tap(Key::Space);  // calm camera off
        for (int i = 0; i < 3; ++i) tap(Key::Down);  // past the end stays on the last row shown
        EXPECT_EQ(panel->focusedRow(), motor ? 3 : 2);
        tap(Key::Return);

        const GameSettings s = GameSettings::Load(game.world);
        EXPECT_EQ(s.musicVolume, 90);
        EXPECT_EQ(s.effectsVolume, 80);
        EXPECT_EQ(s.calmCamera, !motor) << "Return flips the focused switch: vibration with a motor, the camera back on without";
        EXPECT_EQ(s.vibration, !motor);
        EXPECT_EQ(pulses, 0) << "switched off: nothing to feel";
    }
}

// A switch shows its state by its colour as well as its word: Off must not wear On's green.
TEST(Settings, EachSwitchLooksOnOrOffAsItIs) {
    TempFolder folder("settings-switch-colours");
    int pulses = 0;
    SettingsWorld game(folder.path, std::make_unique<CountingHaptics>(&pulses));
    ContentLoader content(PA_SOURCE_ASSETS);
    game.world.SetSceneSource(content.SceneSource());
    game.world.LoadSceneNow("settings");
    for (int i = 0; i < 60; ++i) game.Frame();
    SettingsPanel* panel = game.world.FindActive<SettingsPanel>().at(0);
    struct Switch {
        Ref<Image> face;
        Ref<Text> word;
        void (SettingsPanel::*toggle)();
    };
    // The word without the tick a change gets once its save is durable.
    auto word = [](const Ref<Text>& text) { return text->text.substr(0, text->text.find(" \u2713")); };
    for (const Switch& s : {Switch{panel->calmCameraSwitch, panel->calmCameraValue, &SettingsPanel::ToggleCalmCamera},
                            Switch{panel->vibrationSwitch, panel->vibrationValue, &SettingsPanel::ToggleVibration}}) {
        ASSERT_TRUE(s.face);
        ASSERT_TRUE(s.word);
        const Color on = s.face->color;
        EXPECT_EQ(word(s.word), "On");
        (panel->*s.toggle)();
        EXPECT_EQ(word(s.word), "Off");
        const Color off = s.face->color;
        EXPECT_GT(std::fabs(on.r - off.r) + std::fabs(on.g - off.g) + std::fabs(on.b - off.b), 0.3f)
            << "Off looks like On";
        (panel->*s.toggle)();
        EXPECT_EQ(s.face->color, on);
    }
}

// In a level the pause card opens the settings over itself; resuming puts everything away, so
// the next pause starts from the card again.
TEST(Settings, OpenFromThePauseCardAndAreGoneWithIt) {
    game::UniversalFunction::ResetForTests();
    World world{1};
    ContentLoader content(PA_SOURCE_ASSETS);
    InstallPlayServices(world, {.layers = content.layers()});
    world.SetSceneSource(content.SceneSource());
    world.LoadSceneNow("campaign-shore");
    auto run = [&world](int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60);
    };
    auto escape = [&] {
        Input::Of(world).QueueKey(Key::Escape, true);
        Input::Of(world).QueueKey(Key::Escape, false);
        run(2);
    };
    run(300);
    SceneObject* hud = world.FindObject("HUD");
    ASSERT_TRUE(hud);
    SceneObject& pause = *hud->Find("Pause");
    SceneObject& card = *pause.Find("Card");
    SceneObject& settings = *pause.Find("Settings");

    escape();
    ASSERT_TRUE(pause.activeInHierarchy());
    card.Find("Settings")->GetComponent<Button>()->onClick.Raise();
    run(1);
    EXPECT_TRUE(settings.activeInHierarchy());
    EXPECT_FALSE(card.activeSelf());

    escape();  // resumes
    EXPECT_FALSE(pause.activeInHierarchy());
    escape();  // pauses again
    EXPECT_TRUE(card.activeInHierarchy());
    EXPECT_FALSE(settings.activeSelf());
    game::UniversalFunction::ResetForTests();
}

}  // namespace
}  // namespace pa::test
