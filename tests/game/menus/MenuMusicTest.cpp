#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/ContentLoader.h"
#include "game/state/UniversalFunction.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

const std::string MenuTrack = "audio/music/menu.ogg";

class MenuMusicTest : public WorldFixture {
protected:
    ContentLoader content{PA_SOURCE_ASSETS};
    NullAudioBackend* audio = nullptr;

    void SetUp() override {
        game::UniversalFunction::ResetForTests();
        const PlayServices services = InstallPlayServices(world, {.layers = content.layers()});
        audio = services.audio.null();
        world.SetSceneSource(content.SceneSource());
    }
    void TearDown() override { game::UniversalFunction::ResetForTests(); }

    void Open(const std::string& scene, float seconds = 2) {
        world.LoadSceneNow(scene);
        RunFor(seconds);
    }
    // How often the menu's track was started since the last look.
    int MenuTrackStarts() {
        int starts = 0;
        for (const AudioRecord& r : audio->records())
            if (r.action == AudioRecord::Action::Play && r.clip == MenuTrack) ++starts;
        audio->ClearRecords();
        return starts;
    }
    bool MenuTrackSounds() {
        const auto music = world.FindActive<AudioSource>();
        for (const AudioSource* source : music)
            if (source->music && source->clip.path() == MenuTrack) return source->isPlaying();
        return false;
    }
};

// The menus' music is one kept object: it goes on from menu to menu without starting over, a
// level's track takes its place, and coming back from any level (or the duel) to a menu brings
// it back.
TEST_F(MenuMusicTest, GoesOnBetweenMenusAndComesBackAfterEveryKindOfLevel) {
    Open("main-menu");
    EXPECT_EQ(MenuTrackStarts(), 1);
    Open("settings");
    Open("campaign-selection");
    EXPECT_EQ(MenuTrackStarts(), 0) << "started over between menus";
    EXPECT_TRUE(MenuTrackSounds());

    struct Trip {
        const char* level;
        const char* backTo;
    };
    for (const Trip& trip : {Trip{"campaign-shore", "main-menu"}, Trip{"duel", "hero-selection"},
                             Trip{"level", "level-selection"}, Trip{"campaign-ridge", "campaign-selection"}}) {
        SCOPED_TRACE(trip.level);
        Open(trip.level, 3);
        EXPECT_FALSE(MenuTrackSounds()) << "the level's own track plays";
        MenuTrackStarts();
        Open(trip.backTo);
        EXPECT_EQ(MenuTrackStarts(), 1);
        EXPECT_TRUE(MenuTrackSounds());
    }
}

}  // namespace
}  // namespace pa::test
