#include <string>

#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/core/World.h"
#include "engine/store/IntStore.h"
#include "engine/store/SaveStatus.h"
#include "engine/ui/Text.h"
#include "game/menus/SavedMark.h"
#include "game/menus/SettingsPanel.h"

namespace pa::test {
namespace {

// A world whose saves become durable only when the test says so, as a browser's do when its
// IndexedDB transaction completes.
struct SlowSaves {
    World world{1};
    SaveStatus* status = nullptr;
    IntStore* store = nullptr;

    SlowSaves() {
        const PlayServices services = InstallPlayServices(world);
        status = &services.saves;
        store = &services.store;
        store->ReportInto(nullptr);
    }
    // The store committed `writes` more writes, none durable yet; returns the last one's number.
    std::uint64_t Commit(int writes) {
        for (int i = 0; i < writes; ++i) status->CountCommit();
        return status->committed();
    }
    void Frame() { world.Frame(1.0f / 60); }
};

TEST(SavedMarks, TheSettingsTickAndTheWinPanelsMarkWaitForTheirSaveToBeDurable) {
    SlowSaves game;
    SceneObject& settings = game.world.CreateObject("Settings");
    Text* music = game.world.CreateObject("Music", &settings).AddComponent<Text>();
    Text* effects = game.world.CreateObject("Effects", &settings).AddComponent<Text>();
    auto* panel = settings.AddComponent<game::SettingsPanel>();
    panel->musicValue = music;
    panel->effectsValue = effects;
    game.Frame();

    // The panel saves every setting: four writes, counted here as the store would count them
    // while the panel saves.
    const std::uint64_t musicSave = game.Commit(4);
    panel->MusicDown();
    game.Frame();
    EXPECT_EQ(music->text, "90 %");
    game.status->MarkDurable(musicSave - 1);
    game.Frame();
    EXPECT_EQ(music->text, "90 %") << "the tick came before the last write of the change was durable";
    game.status->MarkDurable(musicSave);
    game.Frame();
    EXPECT_EQ(music->text, "90 % \u2713");
    EXPECT_EQ(panel->savedRow(), 0);

    // The next change moves the tick to its own row, once that save is durable.
    game.Commit(4);
    panel->EffectsUp();
    game.Frame();
    EXPECT_EQ(music->text, "90 %");
    EXPECT_EQ(effects->text, "100 %");
    EXPECT_EQ(panel->savedRow(), -1);

    SceneObject& win = game.world.CreateObject("Win");
    Text* note = game.world.CreateObject("Note", &win).AddComponent<Text>();
    note->text = "Level complete";
    auto* mark = win.AddComponent<game::SavedMark>();
    mark->text = note;
    win.SetActive(false);
    game.Frame();
    win.SetActive(true);  // the level is won: the panel shows, then the win is saved
    const std::uint64_t winSave = game.Commit(2);
    game.Frame();
    game.status->MarkDurable(winSave - 1);
    game.Frame();
    EXPECT_EQ(note->text, "Level complete");
    game.status->MarkDurable(winSave);
    game.Frame();
    EXPECT_TRUE(mark->shown());
    EXPECT_EQ(note->text, "Level complete" + mark->savedText);

    // Shown again with nothing written (the store of a chosen level keeps nothing): no mark.
    win.SetActive(false);
    win.SetActive(true);
    for (int i = 0; i < 3; ++i) game.Frame();
    EXPECT_EQ(note->text, "Level complete");
}

}  // namespace
}  // namespace pa::test
