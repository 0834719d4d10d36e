#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/app/PlayServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/IntStore.h"
#include "engine/ui/UISystem.h"
#include "game/state/UniversalFunction.h"
#include "support/InputScript.h"
#include "support/RunProcess.h"
#include "support/SavedProgress.h"
#include "support/TempFolder.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

// A player's walks through the menus, tapped into the real game binary from the start scene
// with a --input timeline, the way a finger would: pointer down and up on a button.
//
// The taps land where the shipped scenes put the buttons. Rather than pixel numbers copied out
// of the scene files (which a moved button would leave pointing at nothing, failing as a
// puzzling "stayed on the same screen"), each scene is laid out here in a world of its own, as
// the game lays it out at 1280 x 720, and the finger goes to the middle of the named button.
// A renamed button then fails by name, and one covered by something else fails by what
// covers it.
class MenuLayouts {
public:
    Vec2 Centre(const std::string& scene, const std::string& path) {
        World& world = Opened(scene);
        SceneObject* target = Find(world, path);
        if (!target) {
            ADD_FAILURE() << scene << " has no " << path;
            return Vec2(-1);
        }
        auto rect = UILayout::RectOf(*target, UISystem::Of(world).screenSize());
        if (!rect) {
            ADD_FAILURE() << scene << ": " << path << " is not on a canvas";
            return Vec2(-1);
        }
        const Vec2 at = rect->center();
        // Only what is on screen can be hit-tested; a hidden button (a locked one, the enemy
        // panel's) is tapped where it would be, and the run shows what the tap did.
        if (target->activeInHierarchy()) {
            SceneObject* hit = UISystem::Of(world).HitTest(at);
            bool onTarget = false;
            for (SceneObject* o = hit; o && !onTarget; o = o->parent()) onTarget = o == target;
            EXPECT_TRUE(onTarget) << scene << ": a tap at the middle of " << path << " lands on "
                                  << (hit ? hit->name : std::string("nothing"));
        }
        return at;
    }

    ~MenuLayouts() { game::UniversalFunction::ResetForTests(); }

private:
    ContentLoader content_{PA_SOURCE_ASSETS};
    std::map<std::string, std::unique_ptr<World>> worlds_;

    World& Opened(const std::string& scene) {
        std::unique_ptr<World>& world = worlds_[scene];
        if (world) return *world;
        world = std::make_unique<World>(1);
        world->log().SetSink([](LogLevel, const std::string&) {});
        InstallPlayServices(*world, {.layers = content_.layers()});
        world->SetSceneSource(content_.SceneSource());
        world->LoadSceneNow(scene);
        // Past the opening fade and the panels' entrances, where a player taps.
        for (int frame = 0; frame < 120; ++frame) world->Frame(1.0f / 60.0f);
        return *world;
    }

    static SceneObject* Find(World& world, const std::string& path) {
        const size_t slash = path.find('/');
        SceneObject* root = world.FindObject(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->Find(path.substr(slash + 1));
    }
};

// Seconds to wait after a step: a move to another scene fades out and in again; the hero
// screen's panels take turns; a tap within a screen acts in the next frame.
constexpr double SceneMove = 2.5;
constexpr double PanelSwap = 1.5;
constexpr double SameScreen = 0.4;

struct Step {
    std::string scene;  // whose layout places the button; empty for a key
    std::string what;   // the button's path in that scene, or the key's name
    double wait;
};

Step Tap(std::string scene, std::string path, double wait = SceneMove) { return {std::move(scene), std::move(path), wait}; }
Step Press(std::string key, double wait = SceneMove) { return {"", std::move(key), wait}; }

// Free play's Next arrow, `times` times.
std::vector<Step> NextArrow(int times) {
    return std::vector<Step>(static_cast<size_t>(times), Tap("level-selection", "Canvas/Next", SameScreen));
}

struct Journey {
    const char* name;
    std::map<std::string, int> stored;  // progress in the store before the run
    std::vector<std::vector<Step>> steps;
    const char* scene;                  // where it ended
    const char* outcome;
    nlohmann::json writes;              // everything the run stored
    nlohmann::json counters = nlohmann::json::object();  // some of the run report's counters
    double frameDt = 1.0 / 60;
};

std::ostream& operator<<(std::ostream& out, const Journey& j) { return out << j.name; }

const nlohmann::json NewCampaign = {{"shore-current-level", 0}, {"ridge-current-level", 0}};
// Landing played past its title in a new save shows its first hints, once, and says so.
const nlohmann::json NewCampaignWithHints = {{"shore-current-level", 0}, {"ridge-current-level", 0}, {"hints-shown", 1}};
const nlohmann::json NoWrites = nlohmann::json::object();

const Journey Journeys[] = {
    {"CampaignsShorePlaysItsFirstLevel", {},
     {{Tap("main-menu", "Canvas/Menu/Campaigns"), Tap("campaign-selection", "Canvas/Cards/Shore/Play")}},
     "campaign-shore", "running", NewCampaign},
    {"RidgeIsRefusedWhileLocked", {{"shore-unlocked-level", 2}},
     {{Tap("main-menu", "Canvas/Menu/Campaigns"), Tap("campaign-selection", "Canvas/Cards/Ridge/Play")}},
     "campaign-selection", "running", NewCampaign},
    {"RidgeOpensOnceShoreReachedItsThirdLevel", {{"shore-unlocked-level", 3}},
     {{Tap("main-menu", "Canvas/Menu/Campaigns"), Tap("campaign-selection", "Canvas/Cards/Ridge/Play")}},
     "campaign-ridge", "running", NewCampaign},
    {"FreePlaysLastEntryPlaysTheTenthLevel", {{"unlocked-level", 9}},
     {{Tap("main-menu", "Canvas/Menu/FreePlay")}, NextArrow(9), {Tap("level-selection", "Canvas/Bottom/Play")}},
     "level", "running", {{"current-level", 9}}},
    {"FreePlaysLastEntryIsRefusedWhileLocked", {{"unlocked-level", 8}},
     {{Tap("main-menu", "Canvas/Menu/FreePlay")}, NextArrow(9), {Tap("level-selection", "Canvas/Bottom/Play")}},
     "level-selection", "running", {{"current-level", 9}}},
    {"DuelPicksBothHeroesGoingBackOnceByTapOnceByEscapeAndPastALockedOne", {},
     {{Tap("main-menu", "Canvas/Menu/Duel"),
       Tap("hero-selection", "Canvas/PlayerPanel/Grid/Brann", SameScreen),
       Tap("hero-selection", "Canvas/PlayerSelect/Active", PanelSwap),
       Tap("hero-selection", "Canvas/Back", PanelSwap),  // the opponent panel back to the heroes
       Tap("hero-selection", "Canvas/PlayerSelect/Active", PanelSwap), Press("escape", PanelSwap),
       Tap("hero-selection", "Canvas/PlayerSelect/Active", PanelSwap),
       Tap("hero-selection", "Canvas/EnemyPanel/Grid/Nova", SameScreen),  // locked without Shore progress
       Tap("hero-selection", "Canvas/EnemySelect/Active", SameScreen),
       Tap("hero-selection", "Canvas/EnemyPanel/Grid/Vex", SameScreen),
       Tap("hero-selection", "Canvas/EnemySelect/Active")}},
     "duel", "running", NoWrites},
    {"EveryMenuScreenLeadsBackAndQuitQuits", {},
     {{Tap("main-menu", "Canvas/Menu/Campaigns"), Tap("campaign-selection", "Canvas/Back"),
       Tap("main-menu", "Canvas/Menu/FreePlay"), Tap("level-selection", "Canvas/Back"),
       Tap("main-menu", "Canvas/Menu/Duel"),
       Tap("hero-selection", "Canvas/MenuBack"), Tap("main-menu", "Canvas/Menu/Quit")}},
     "main-menu", "quit", NewCampaign},
    {"EscapeLeavesAScreenAndQuitsTheMainMenu", {},
     {{Tap("main-menu", "Canvas/Menu/FreePlay"), Press("escape"), Press("escape")}},
     "main-menu", "quit", NoWrites},
    {"APausedLevelLeadsBackToTheMainMenu", {},
     {{Tap("main-menu", "Canvas/Menu/Campaigns"), Tap("campaign-selection", "Canvas/Cards/Shore/Play", ControlsShown + 1),
       Tap("campaign-shore", "HUD/Controls/PauseButton", SameScreen), Tap("campaign-shore", "HUD/Pause/Card/Menu")}},
     "main-menu", "running", NewCampaignWithHints},
    {"MoreGamesOpensNothingInAHeadlessRun", {},
     {{Tap("main-menu", "Canvas/Menu/More", SameScreen), Press("escape")}},
     "main-menu", "quit", NoWrites, {{"linksNotOpened", 1}}},
    // At 20 frames a second the screen's fade-in, a step a frame, still runs when the player taps.
    {"ASlowPhoneTapsAMenuWhileItFadesIn", {},
     {{Tap("main-menu", "Canvas/Menu/FreePlay", 3.5)}},
     "level-selection", "running", NoWrites, {}, 0.05},
};

class MenuJourney : public ::testing::TestWithParam<Journey> {
protected:
    static MenuLayouts* layouts;
    static void SetUpTestSuite() { layouts = new MenuLayouts; }
    static void TearDownTestSuite() {
        delete layouts;
        layouts = nullptr;
    }
};
MenuLayouts* MenuJourney::layouts = nullptr;

TEST_P(MenuJourney, EndsWhereThePlayerWasGoing) {
    const Journey& journey = GetParam();
    TempFolder scratch(std::string("journey-") + journey.name);
    fs::create_directories(scratch.path / "data");
    SaveProgress(scratch.path / "data", journey.stored);
    Script script;
    double t = 1.5;  // the main menu has faded in
    for (const auto& part : journey.steps)
        for (const Step& step : part) {
            if (step.scene.empty()) {
                script.At(t, "key tap " + step.what);
            } else {
                const Vec2 at = layouts->Centre(step.scene, step.what);
                const std::string where = std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y));
                script.At(t, "pointer down " + where).At(t + 0.05, "pointer up " + where);
            }
            t += step.wait;
        }
    const fs::path input = scratch.path / "input.txt";
    std::ofstream(input) << script.Text();
    // Kept in the test report (--gtest_output=xml) to replay a journey by hand in a window.
    RecordProperty("timeline", script.Text());

    // A stand-in link opener first on the PATH: were the game to start one, it would leave a
    // mark instead of a browser.
    const fs::path opener = scratch.path / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\ntouch \"$0.ran\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    ProcessResult result = RunGame({"--headless", "--seconds", std::to_string(t + 0.5), "--frame-dt",
                                    std::to_string(journey.frameDt), "--data-dir",
                                    (scratch.path / "data").string(), "--input", input.string()},
                                   {"PATH=" + scratch.path.string() + ":" + (path ? path : "/usr/bin:/bin")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err.find("error: "), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("warning: "), std::string::npos) << result.err;
    const nlohmann::json summary = nlohmann::json::parse(result.out);
    EXPECT_EQ(summary.at("scene"), journey.scene) << summary.dump();
    EXPECT_EQ(summary.at("outcome"), journey.outcome) << summary.dump();
    EXPECT_EQ(summary.at("storeWrites"), journey.writes) << summary.dump();
    for (const auto& [name, count] : journey.counters.items())
        EXPECT_EQ(summary.at("counters").value(name, 0), count) << name << " in " << summary.dump();
    EXPECT_FALSE(fs::exists(scratch.path / "xdg-open.ran")) << "a headless run started a link opener";
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuJourney, ::testing::ValuesIn(Journeys),
                         [](const ::testing::TestParamInfo<Journey>& j) { return std::string(j.param.name); });

}  // namespace
}  // namespace pa::test
