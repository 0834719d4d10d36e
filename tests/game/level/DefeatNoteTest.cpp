/*
 * Plays shipped level scenes until they are lost and compares the note on the game-over card with
 * the cause. Each row of the table names a scene, a saved level and a function that brings about
 * the defeat. For each row a new LevelScene loads the scene, runs it, applies that function and
 * reads the note from the HUD. UniversalFunction is reset on both sides of a scene because its
 * state is not part of the world.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/content/ContentLoader.h"
#include "engine/store/IntStore.h"
#include "engine/ui/Text.h"
#include "game/level/GameLord.h"
#include "game/player/PlayerControl.h"
#include "game/state/UniversalFunction.h"
#include "game/units/DamageReceptor.h"
#include "game/units/UnitController.h"
#include "game/units/WaterAttack.h"

namespace pa::test {
namespace {

using game::DamageReceptor;
using game::UniversalFunction;

// A shipped level scene at the level the save names.
struct LevelScene {
    World world{1};
    ContentLoader content{PA_SOURCE_ASSETS};

    LevelScene(const char* scene, const char* levelKey, int level) {
        UniversalFunction::ResetForTests();
        const PlayServices services = InstallPlayServices(world, {.layers = content.layers()});
        // Saved before the scene is loaded, because the scene takes its level number from the
        // store.
        services.store.SetInt(levelKey, level);
        world.SetSceneSource(content.SceneSource());
        world.LoadSceneNow(scene);
    }
    ~LevelScene() { UniversalFunction::ResetForTests(); }
    void RunFor(float seconds) {
        for (double end = world.time().time + seconds; world.time().time < end;) world.Frame(1.0f / 60);
    }
    // Goes through the player's control to its unit, so it must not be called once the hero has
    // been destroyed.
    DamageReceptor& Hero() {
        return *world.FindActive<game::PlayerControl>().at(0)->unitControl->object().GetComponent<DamageReceptor>();
    }
    std::string Note() { return world.FindObject("HUD")->Find("GameOver/Card/Note")->GetComponent<Text>()->text; }
};

// The defeat panel says why the level was lost: how the hero fell, or the level's own lose
// condition.
TEST(DefeatNote, TheDefeatPanelSaysWhyTheLevelWasLost) {
    struct Case {
        const char* scene;
        const char* levelKey;
        int level;
        std::function<void(LevelScene&)> lose;
        const char* note;
    };
    auto beaten = [](LevelScene& t) { t.Hero().TakeDamage(10000, 1); };
    // Takes exactly the durability left, so the hit is fatal like the one above; the attack ID is
    // what marks it as drowning.
    auto drowned = [](LevelScene& t) { t.Hero().TakeDamage(t.Hero().durability, game::WaterAttackID); };
    // The hero vanishes without taking any damage, which has to be read as a fall off the edge.
    auto carriedOff = [](LevelScene& t) { t.world.Destroy(t.Hero().object()); };
    // Here the hero stays unharmed and the level's own lose condition ends it.
    auto towerFalls = [](LevelScene& t) {
        for (DamageReceptor* r : t.world.FindActive<DamageReceptor>())
            if (r->object().name == "Tower") r->TakeDamage(100000, 1);
    };
    const Case cases[] = {
        {"campaign-shore", "shore-current-level", 0, beaten, "You were knocked out. Try again?"},
        {"level", "current-level", 1, drowned, "You fell into the water. Try again?"},
        {"duel", "current-level", 0, carriedOff, "You fell off the edge. Try again?"},
        {"campaign-ridge", "ridge-current-level", 0, beaten, "You were knocked out. Try again?"},
        {"campaign-shore", "shore-current-level", 3, towerFalls, "The watchtower fell. Try again?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.level));
        LevelScene level(c.scene, c.levelKey, c.level);
        // Lets the level start up before the defeat is brought about.
        level.RunFor(2);
        c.lose(level);
        level.RunFor(0.5f);
        const auto lords = level.world.FindActive<game::GameLord>();
        ASSERT_EQ(lords.size(), 1u);
        // Checked before the note, whose text could be read even from a panel that is not shown.
        ASSERT_TRUE(lords[0]->IsFinished());
        ASSERT_TRUE(level.world.FindObject("HUD")->Find("GameOver")->activeInHierarchy());
        EXPECT_EQ(level.Note(), c.note);
    }
}

}  // namespace
}  // namespace pa::test
