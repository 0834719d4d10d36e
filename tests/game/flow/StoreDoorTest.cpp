#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/store/IntStore.h"
#include "game/flow/PendingProgress.h"
#include "game/flow/ProgressStore.h"
#include "game/menus/GameSettings.h"
#include "game/menus/SettingsPanel.h"
#include "game/player/FirstHints.h"
#include "game/state/UniversalFunction.h"
#include "support/StoreLock.h"
#include "support/TempFolder.h"
#include "tests/game/level/LevelSceneRig.h"

namespace pa::test {
namespace {

using game::ProgressKeys;
using game::ProgressStore;

constexpr float FrameDt = 1.0f / 60;

void RunFor(World& world, double seconds) {
    for (const double end = world.time().time + seconds; world.time().time < end;) world.Frame(FrameDt);
}

// The level screen saves the player's pick and the level scene follows; with the store locked
// the pick waits among the pending writes, and the level scene must still play it.
TEST(StoreDoor, ALevelPickedWhileTheStoreRefusesWritesIsTheLevelPlayed) {
    game::UniversalFunction::ResetForTests();
    TempFolder saves("door-level");
    LevelSceneRig s({.levels = 3, .storeFolder = saves.path});
    s.store->SetInt(ProgressKeys::CurrentLevel(""), 0);
    s.store->SetInt(ProgressKeys::UnlockedLevel(""), 2);
    StoreLock lock(saves.path);
    ProgressStore::Write(s.world, ProgressKeys::CurrentLevel(""), 2);
    ASSERT_FALSE(ProgressStore::Saved(s.world, ProgressKeys::CurrentLevel("")));

    s.Start();
    EXPECT_EQ(s.selector->LevelNumber(), 2);
    lock.Release();
    s.RunFor(game::PendingProgress::RetrySeconds + 0.5);
    EXPECT_TRUE(ProgressStore::Saved(s.world, ProgressKeys::CurrentLevel("")));
    EXPECT_EQ(s.store->GetInt(ProgressKeys::CurrentLevel("")), 2);
    game::UniversalFunction::ResetForTests();
}

// A refused save of a hint or a setting is no reason to end the run: play goes on, reads see
// what was chosen, and the store gets it once the lock is gone.
TEST(StoreDoor, ARefusedSaveOfAHintOrASettingNeverEndsTheRun) {
    struct Case {
        const char* name;
        const char* scene;
        void (*act)(World&);  // what saves, inside the run
        const char* key;
        int saved;
    };
    const Case cases[] = {
        {"the first hint shows", "campaign-shore", [](World& w) { RunFor(w, 6); }, "hints-shown", 1},
        {"the calm camera is switched off", "settings",
         [](World& w) {
             w.FindActive<game::SettingsPanel>().at(0)->ToggleCalmCamera();
             w.Frame(FrameDt);
         },
         game::GameSettings::calmCameraKey.data(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::UniversalFunction::ResetForTests();
        TempFolder saves("door-run");
        World world(1);
        ContentLoader content(PA_SOURCE_ASSETS);
        InstallPlayServices(world, {.store = IntStore::Open(saves.path, world.log(), std::chrono::milliseconds(20)),
                                    .layers = content.layers()});
        world.SetSceneSource(content.SceneSource());
        world.LoadSceneNow(c.scene);
        world.Frame(FrameDt);

        StoreLock lock(saves.path);
        ASSERT_NO_THROW(c.act(world));
        EXPECT_FALSE(ProgressStore::Saved(world, c.key));
        EXPECT_EQ(ProgressStore::Read(world, c.key, -1), c.saved) << "a read sees the pending write";
        EXPECT_EQ(world.Service<IntStore>()->GetInt(c.key, -1), -1);

        lock.Release();
        RunFor(world, game::PendingProgress::RetrySeconds + 0.5);
        EXPECT_TRUE(ProgressStore::Saved(world, c.key));
        EXPECT_EQ(world.Service<IntStore>()->GetInt(c.key, -1), c.saved);
    }
    game::UniversalFunction::ResetForTests();
}

}  // namespace
}  // namespace pa::test
