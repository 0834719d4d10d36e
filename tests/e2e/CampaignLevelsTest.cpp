#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/app/PlayServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/run/RunReport.h"
#include "engine/store/IntStore.h"
#include "engine/ui/Text.h"
#include "game/level/BossObjective.h"
#include "game/level/GameLord.h"
#include "game/level/LevelSelector.h"
#include "game/player/PlayerControl.h"
#include "game/state/UniversalFunction.h"
#include "game/units/DamageReceptor.h"
#include "support/InputScript.h"
#include "support/ParamName.h"
#include "support/RunProcess.h"
#include "support/SavedProgress.h"
#include "support/ShippedScene.h"
#include "support/TempFolder.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

// Every campaign level, every free-play entry and the duel arena, played headless through the
// shipped level scenes. Each level is won here by a scripted player, with the same keys and
// stick a person would use (docs/input-timeline.md); the autopilot's wins are in
// AutoplayLevelsTest.cpp.

// Free steering at half stick: a walk of timed legs and quarter or eighth turns (5 degrees a
// frame while A or D is held), with the stick let go before each turn so the hero has slowed.
// Locked on through the intro, the hero has turned to the nearest foe in view: `squareUp`
// turns it back to the start's heading before the walk.
Script Walk(const std::vector<std::pair<double, std::string>>& steps,
            const std::vector<std::pair<double, std::string>>& squareUp) {
    Script s;
    s.At(ControlsShown, "key tap u");
    for (const auto& [t, event] : squareUp) s.At(t, event);
    s.At(ControlsShown + 0.1, "joystick 0 0.5");
    for (const auto& [t, event] : steps) s.At(t, event);
    s.Every(0.26, ControlsShown + 0.1, 60, "key tap j");
    return s;
}

// Tide Pools: north to the first beacon, north-east across the slabs, north-west over the stones.
Script TidePools() {
    return Walk({{8.4, "joystick 0 0"}, {8.9, "key down d"}, {9.05, "key up d"}, {9.1, "joystick 0 0.5"},
                 {11.35, "joystick 0 0"}, {11.9, "key down a"}, {12.2, "key up a"}, {12.25, "joystick 0 0.5"}},
                {{ControlsShown + 0.02, "joystick 0.37 0"}});
}

// Windy Ledges: each leg ends against the ledge's far parapet, so the turns need no exact timing.
Script WindyLedges() {
    return Walk({{8.6, "joystick 0 0"}, {8.9, "key down d"}, {9.2, "key up d"}, {9.25, "joystick 0 0.5"},
                 {12.2, "joystick 0 0"}, {12.5, "key down a"}, {12.8, "key up a"}, {12.85, "joystick 0 0.5"},
                 {15.8, "joystick 0 0"}, {16.1, "key down a"}, {16.4, "key up a"}, {16.45, "joystick 0 0.5"},
                 {20, "joystick 0 0"}},
                {{ControlsShown + 0.02, "key down d"}, {ControlsShown + 0.17, "key up d"}});
}

// The Long Bridge: straight down the walled causeway.
Script LongBridge() {
    Script s;
    s.At(ControlsShown, "key tap u").At(ControlsShown + 0.1, "joystick 0 0.6").Every(0.26, ControlsShown + 0.1, 60, "key tap j");
    return s;
}

struct LevelRun {
    const char* scene;
    const char* prefix;
    int level;
    const char* name;  // for the test's name
    Script (*script)();
    int seed;          // a run on which the scripted player wins
    int seconds;
};

std::ostream& operator<<(std::ostream& out, const LevelRun& r) { return out << r.scene << "/" << r.level << " " << r.name; }

const LevelRun Runs[] = {
    {"campaign-shore", "shore-", 0, "Landing", Brawl, 2, 60},
    {"campaign-shore", "shore-", 1, "TidePools", TidePools, 1, 30},
    {"campaign-shore", "shore-", 2, "TheCamp", Brawl, 4, 50},
    {"campaign-shore", "shore-", 3, "Watchtower", Brawl, 2, 100},
    {"campaign-shore", "shore-", 4, "WardenOfTheShore", Brawl, 6, 100},
    {"campaign-ridge", "ridge-", 0, "TheAscent", Brawl, 2, 60},
    {"campaign-ridge", "ridge-", 1, "WindyLedges", WindyLedges, 1, 30},
    {"campaign-ridge", "ridge-", 2, "TheQuarry", Brawl, 1, 60},
    {"campaign-ridge", "ridge-", 3, "PowderKegs", Brawl, 5, 80},
    {"campaign-ridge", "ridge-", 4, "TheStormWarden", Brawl, 2, 90},
    {"level", "", 0, "Landing", Brawl, 2, 60},
    {"level", "", 1, "TheRing", Brawl, 1, 40},
    {"level", "", 2, "TidePools", TidePools, 1, 30},
    {"level", "", 3, "TheLongBridge", LongBridge, 1, 30},
    {"level", "", 4, "TheCamp", Brawl, 4, 50},
    {"level", "", 5, "PillarHall", Brawl, 1, 80},
    {"level", "", 6, "TheAscent", Brawl, 2, 60},
    {"level", "", 7, "Watchtower", Brawl, 2, 100},
    {"level", "", 8, "BrutePit", Siege, 1, 50},
    {"level", "", 9, "TheStormWarden", Brawl, 2, 90},
};

class CampaignLevel : public ::testing::TestWithParam<LevelRun> {};

TEST_P(CampaignLevel, IsWonByAScriptedPlayer) {
    const LevelRun& run = GetParam();
    TempFolder scratch(std::string("levels-") + run.scene + "-" + std::to_string(run.level));
    // The level scene plays the stored current level of its campaign.
    SaveProgress(scratch.path, {{std::string(run.prefix) + "current-level", run.level}});
    const fs::path input = scratch.path / "input.txt";
    std::ofstream(input) << run.script().Text();

    ProcessResult result = RunGame({"--headless", "--scene", run.scene, "--seconds", std::to_string(run.seconds), "--seed",
                                    std::to_string(run.seed), "--data-dir", scratch.path.string(), "--input", input.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err.find("error: "), std::string::npos) << result.err;
    const nlohmann::json summary = nlohmann::json::parse(result.out);
    EXPECT_EQ(summary.at("outcome"), "won") << summary.dump();
    // The win stores the next level as current and opens it.
    const nlohmann::json& writes = summary.at("storeWrites");
    EXPECT_EQ(writes.value(std::string(run.prefix) + "current-level", -1), run.level + 1) << writes.dump();
    EXPECT_EQ(writes.value(std::string(run.prefix) + "unlocked-level", -1), run.level + 1) << writes.dump();
}

std::string RunName(const ::testing::TestParamInfo<LevelRun>& run) {
    return SceneParamName(run.param.scene) + "_" + std::to_string(run.param.level) + "_" + run.param.name;
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignLevel, ::testing::ValuesIn(Runs), RunName);

// The campaign scenes are the free-play level scene with their own levels, music and prefix and
// the win and lose panels' buttons coming back to themselves: a change to the rig or the HUD
// must reach all three.
TEST(CampaignScenes, AreTheLevelSceneWithTheirOwnLevelsAndPrefix) {
    nlohmann::json freePlay = ReadShippedScene("level");
    for (const auto& [name, prefix] : {std::pair{"campaign-shore", "shore-"}, std::pair{"campaign-ridge", "ridge-"}}) {
        SCOPED_TRACE(name);
        nlohmann::json campaign = ReadShippedScene(name);
        nlohmann::json& selector = LevelSelectorOf(campaign);
        EXPECT_EQ(selector.at("prefix"), prefix);
        EXPECT_EQ(selector.at("levelObjects").size(), 5u);
        EXPECT_EQ(selector.at("musics").size(), 5u);

        std::string text = campaign.dump();
        const std::string ownScene = "\"arg\":\"" + std::string(name) + "\"";
        for (size_t at = text.find(ownScene); at != std::string::npos; at = text.find(ownScene))
            text.replace(at, ownScene.size(), "\"arg\":\"level\"");
        nlohmann::json normalised = nlohmann::json::parse(text);
        nlohmann::json expected = freePlay;
        for (nlohmann::json* s : {&normalised, &expected})
            for (const char* field : {"levelObjects", "musics", "prefix"}) LevelSelectorOf(*s).erase(field);
        EXPECT_EQ(normalised, expected);
    }
    EXPECT_EQ(LevelSelectorOf(freePlay).at("levelObjects").size(), 10u);
    EXPECT_EQ(LevelSelectorOf(freePlay).at("musics").size(), 10u);
}

// The duel arena in the level scene made a duel: the selector gets a duel operator whose
// stand-in heroes fight when nothing was picked on the hero screen.
TEST(DuelArena, PutsBothHeroesOnItsSpawnPointsAndMakesTheEnemyTheBoss) {
    TempFolder scratch("levels-duel");
    nlohmann::json scene = ReadShippedScene("level");
    nlohmann::json& selector = LevelSelectorOf(scene);
    selector["levelObjects"] = {"templates/levels/duel-arena.json"};
    selector["musics"] = {"audio/music/duel.ogg"};
    selector["duelOperator"] = "@Duel";
    scene["objects"].push_back({{"name", "Duel"},
                                {"components", {{{"type", "DuelOperator"},
                                                 {"defaultPlayer", "templates/units/brann.json"},
                                                 {"defaultPlayerName", "BRANN"},
                                                 {"defaultEnemy", "templates/units/vex.json"},
                                                 {"defaultEnemyName", "VEX"}}}}});
    const fs::path file = scratch.path / "duel.json";
    std::ofstream(file) << scene.dump();

    game::UniversalFunction::savedChars.clear();
    ContentLoader content(PA_SOURCE_ASSETS);
    World world(1);
    std::vector<std::string> problems;
    world.log().SetSink([&problems](LogLevel level, const std::string& line) {
        if (level != LogLevel::Info) problems.push_back(line);
    });
    InstallPlayServices(world, {.layers = content.layers()});
    world.SetSceneSource([&content, name = file.string()](const std::string& wanted) {
        return wanted == name ? content.LoadSceneFile(wanted, SceneFileAccess::AnyLocation) : content.LoadScene(wanted);
    });
    world.LoadSceneNow(file.string());
    for (int frame = 0; frame < 60 * 60; ++frame) world.Frame(1.0f / 60.0f);

    auto* lord = world.FindObject("Director")->GetComponent<game::GameLord>();
    auto* levelSelector = world.FindObject("Selector")->GetComponent<game::LevelSelector>();
    SceneObject* arena = levelSelector->LevelObject();
    ASSERT_NE(arena, nullptr);
    SceneObject* player = arena->Find("PlayerSpawn/Brann");
    SceneObject* enemy = arena->Find("EnemySpawn/Vex");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(enemy, nullptr);
    auto* boss = arena->GetComponent<game::BossObjective>();
    EXPECT_EQ(boss->target.get(), enemy->GetComponent<game::DamageReceptor>());
    EXPECT_EQ(lord->Objective(), boss);
    EXPECT_EQ(world.FindObject("Player")->GetComponent<game::PlayerControl>()->receptor.get(),
              player->GetComponent<game::DamageReceptor>());
    EXPECT_EQ(world.FindObject("HUD")->Find("Tracker/Title")->GetComponent<Text>()->text, "VEX");
    EXPECT_EQ(world.FindObject("HUD")->Find("Title/Text")->GetComponent<Text>()->text, "HERO DUEL");
    EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
}  // namespace pa::test
