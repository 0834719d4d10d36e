/*
 * Loads a level template from a temporary folder and clones it twice into one world, to show that
 * the "@" references of a clone lead to its own objects. The second clone is then played through:
 * its hero goes to a PlayerControl, its crate is broken for the win and its clock runs out for the
 * loss. The first clone takes the same frames and its main objective must stay unfinished.
 */
#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "game/level/DestroyObjective.h"
#include "game/level/LoseCondition.h"
#include "game/level/SurviveObjective.h"
#include "game/player/CameraTag.h"
#include "game/player/PlayerConfiguration.h"
#include "game/player/PlayerControl.h"
#include "game/player/SmoothCameraFollow.h"
#include "game/units/DamageReceptor.h"
#include "support/TempFolder.h"

namespace pa::test {
namespace {

using namespace pa::game;

// A level's content as its template says it: the objective and the player on the root, a lose
// condition naming an objective further down.
constexpr const char* LevelTemplate = R"({
  "name": "Level",
  "components": [
    {"type": "DestroyObjective", "levelName": "Crates", "objectiveInfo": "Break the crate",
     "progressName": "Crates", "targets": ["@Crate"]},
    {"type": "LoseCondition", "loseObjective": "@Clock", "trackLoseObjective": true},
    {"type": "PlayerConfiguration", "player": "@Hero", "playerName": "Vex", "playerColor": "#ff8000"}
  ],
  "children": [
    {"name": "Clock", "components": [{"type": "SurviveObjective", "time": 2}]},
    {"name": "Crate", "components": [{"type": "DamageReceptor", "maxDurability": 30}]},
    {"name": "Hero", "components": [
       {"type": "UnitStats"}, {"type": "UnitController", "stats": "@Hero"}, {"type": "DamageReceptor"}],
     "children": [{"name": "Body", "children": [{"name": "View", "components": [{"type": "CameraTag"}]}]}]}
  ]
})";

TEST(LevelContent, ALevelTemplateCarriesItsObjectivesLoseConditionAndPlayer) {
    TempFolder folder("level-content");
    folder.Write("templates/level.json", LevelTemplate);
    ContentLoader loader(folder.path);
    auto level = loader.LoadTemplate("templates/level.json");

    World world;
    InstallPlayServices(world);
    SceneObject& first = world.Clone(level->root(), Vec3(0), IdentityRotation);
    // The checks look mostly at this later clone: a reference that still pointed into the template
    // or into the first clone would show up here.
    SceneObject& second = world.Clone(level->root(), Vec3(50, 0, 0), IdentityRotation);

    auto* lose = second.GetComponent<LoseCondition>();
    ASSERT_NE(lose, nullptr);
    EXPECT_TRUE(lose->trackLoseObjective);
    EXPECT_EQ(lose->loseObjective.get(), second.Find("Clock")->GetComponent<SurviveObjective>())
        << "a clone's lose condition names its own objective";
    // Asking for the base type finds the DestroyObjective on the root; the SurviveObjective sits
    // on the Clock child and is reached through the lose condition.
    auto* objective = second.GetComponent<GameObjective>();
    ASSERT_NE(objective, nullptr);
    EXPECT_EQ(objective->levelName, "Crates");
    EXPECT_EQ(objective->progressName, "Crates");
    auto* player = second.GetComponent<PlayerConfiguration>();
    EXPECT_EQ(player->player.get(), second.Find("Hero"));
    // Hex 80 is 128, hence 128/255 for green, and a colour written without alpha comes out opaque.
    EXPECT_EQ(player->playerColor, (Color{1, 128.0f / 255, 0, 1}));
    EXPECT_EQ(first.GetComponent<LoseCondition>()->trackLoseObjective, true);

    // The player's controls take the hero and the camera point from the configuration.
    SceneObject& rig = world.CreateObject("Rig");
    SceneObject& controls = world.CreateObject("Controls");
    auto* control = controls.AddComponent<PlayerControl>();
    control->cameraFollower = rig.AddComponent<SmoothCameraFollow>();
    world.Frame(0.1f);
    control->SetPlayer(player->player.get(), player->playerName, player->playerColor, player->playerAvatar);
    EXPECT_EQ(control->cameraFollower->target.get(), &second.Find("Hero/Body/View")->transform());

    // Both objectives count in the clone: the crate for the win, the clock for the loss.
    int won = 0, lost = 0;
    objective->levelFinished.AddListener([&] { ++won; });
    lose->loseObjective->levelFinished.AddListener([&] { ++lost; });
    // With the frame above this makes 0.6 s, well short of the clock's 2 s, so the crate breaks
    // first.
    for (int i = 0; i < 5; ++i) world.Frame(0.1f);
    second.Find("Crate")->GetComponent<DamageReceptor>()->TakeDamage(30, 1);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(objective->progressInfo, "1/1");
    // Another 2.5 s takes the clock past its 2 s. The win has not stopped it: each objective
    // finishes by itself.
    for (int i = 0; i < 25; ++i) world.Frame(0.1f);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(lose->loseObjective->progressInfo, "0:00");
    EXPECT_FALSE(first.GetComponent<GameObjective>()->isFinished);
}

}  // namespace
}  // namespace pa::test
