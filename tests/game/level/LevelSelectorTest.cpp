/*
 * Runs whole level scenes on a LevelSceneRig to check which level gets played and what a win
 * writes to the store. An ordinary scene reads the current-level key at its start, and a win moves
 * that key and unlocked-level on. A duel scene takes its two heroes from the static picks in
 * UniversalFunction or from defaults in its own fields, and leaves the store alone. Picks and
 * stored values therefore have to be in place before Start, and the static picks are reset around
 * each test because they outlive the rig.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ai/HeroAI.h"
#include "game/level/BossObjective.h"
#include "game/level/DuelOperator.h"
#include "game/player/PlayerConfiguration.h"
#include "game/state/UniversalFunction.h"
#include "game/units/UnitController.h"
#include "support/StoreLock.h"
#include "tests/engine/store/StoreTempDir.h"
#include "tests/game/level/LevelSceneRig.h"

namespace pa::test {
namespace {

using game::ProgressKeys;
using game::UniversalFunction;

// Resets the static picks on both sides of a test, so a test neither inherits heroes from an
// earlier one nor leaves its own to tests in other files of the same program.
class LevelSelection : public ::testing::Test {
protected:
    void SetUp() override { UniversalFunction::ResetForTests(); }
    void TearDown() override { UniversalFunction::ResetForTests(); }
};

// A win on level n stores n + 1 as the current level, while the unlocked level can rise but not
// fall. Each row sets up one starting state and checks both keys before and after the win.
TEST_F(LevelSelection, PlaysTheStoredLevelAndAWinStoresTheNext) {
    struct Case {
        const char* name;
        std::string prefix;
        int levels;
        // An empty optional leaves the key unwritten, which differs from storing 0 although both
        // read back as 0.
        std::optional<int> current, unlocked;  // stored before the scene starts
        int played;
        int currentAfter, unlockedAfter;
    };
    // With 2 played and 6 unlocked, the win stores current 3 and keeps 6, the larger of 6 and 3;
    // with 1 unlocked it raises that to 3. A stored 5 in a list of 5 is one past the last index,
    // 4, so level 0 is played and the win stores 1 while the unlocked 5 stays. Winning level 2 of
    // 3 stores 3, which is itself past the list, so a later start would fall back to level 0.
    const std::vector<Case> cases = {
        {"first run, nothing stored", "", 3, {}, {}, 0, 1, 1},
        {"won level 2 below the unlocked level", "", 5, 2, 6, 2, 3, 6},
        {"won level 2 above the unlocked level", "", 5, 2, 1, 2, 3, 3},
        {"stored level past the list plays level 0", "", 5, 5, 5, 0, 1, 5},
        {"the last level won stores the number of levels", "", 3, 2, 2, 2, 3, 3},
        {"a campaign prefix keeps its own keys", ProgressKeys::CampaignPrefix("forest"), 3, 1, 1, 1, 2, 2},
        {"a negative stored level plays level 0", "", 3, -1, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelOptions options;
        options.prefix = c.prefix;
        options.levels = c.levels;
        LevelSceneRig s(options);
        // An empty prefix gives the bare key names; a campaign's prefix goes in front of both, so
        // its progress is kept apart from the main one.
        const std::string currentKey = c.prefix + "current-level", unlockedKey = c.prefix + "unlocked-level";
        if (c.current) s.store->SetInt(currentKey, *c.current);
        if (c.unlocked) s.store->SetInt(unlockedKey, *c.unlocked);

        s.Start();
        // One number ties the level object, the music clip and the title together, so a mismatch
        // between any of them shows up.
        const std::string n = std::to_string(c.played);
        EXPECT_EQ(s.selector->LevelNumber(), c.played);
        EXPECT_EQ(s.selector->LevelObject()->name, "Level" + n);
        EXPECT_EQ(s.ClipsStarted(), std::vector<std::string>{"audio/music-" + n + ".wav"});
        s.RunUntil(0.6);
        EXPECT_EQ(s.TextOf("Title/Text"), "LEVEL " + n);
        // Nothing is rewritten before the win.
        EXPECT_EQ(s.store->GetInt(currentKey), c.current.value_or(0));

        s.BreakCrate();
        EXPECT_EQ(s.store->GetInt(currentKey), c.currentAfter);
        EXPECT_EQ(s.store->GetInt(unlockedKey), c.unlockedAfter);
        // The write log also catches keys that the two value checks above would miss, such as a
        // campaign win that writes the unprefixed keys as well.
        for (const auto& [key, value] : s.store->writes())
            EXPECT_TRUE(key == currentKey || key == unlockedKey) << key << ": no other key is touched";
    }
    // The campaign screen addresses a campaign's level scene by its data name.
    EXPECT_EQ(ProgressKeys::CampaignCurrentLevel("forest"), ProgressKeys::CampaignPrefix("forest") + "current-level");
}

// The store refuses the win's save (another program holds its lock; a full disk fails the same
// way): the win is not lost. It is kept, read back as won, listed as unsaved while refused, and
// written once the store takes it again.
TEST_F(LevelSelection, AWinTheStoreRefusesIsKeptAndWrittenOnceItCan) {
    // Declared before the rig so that it is destroyed after it: the store inside the rig still has
    // its folder while it shuts down.
    StoreTempDir dir;
    LevelOptions options;
    options.storeFolder = dir.path();
    LevelSceneRig s(options);
    s.Start();
    s.RunUntil(0.6);

    // Taken after the level has started, so the win's save is what meets the lock and not the
    // scene's start-up.
    StoreLock lock(dir.path());
    LogCapture log(s.world.log());
    s.BreakCrate();
    EXPECT_TRUE(log.Contains("cannot save current-level now, will try again"));
    EXPECT_EQ(s.store->unsaved().count("current-level"), 1u);
    // Four seconds leave time for another attempt while the lock is still held; the key has to
    // stay listed as unsaved through it.
    s.RunFor(4);
    EXPECT_EQ(s.store->unsaved().count("current-level"), 1u) << "still refused";

    // Nothing wins or saves again after the release, so the values can only reach the store
    // through the repeated attempt. Level 0 was won, hence 1 for both keys.
    lock.Release();
    s.RunFor(4);
    EXPECT_TRUE(s.store->unsaved().empty());
    EXPECT_EQ(s.store->GetInt("current-level"), 1);
    EXPECT_EQ(s.store->GetInt("unlocked-level"), 1);
}

TEST_F(LevelSelection, ACampaignWithoutTheStoredLevelsTemplateSaysSoAndStaysUp) {
    LevelOptions options;
    // With no levels even the fallback, level 0, has no template, so the selector has nothing left
    // to create.
    options.levels = 0;
    LevelSceneRig s(options);
    // Installed before Start because the message is expected from the scene's start-up.
    LogCapture log(s.world.log());
    s.Start();
    s.RunUntil(5);
    EXPECT_EQ(s.selector->LevelObject(), nullptr);
    EXPECT_TRUE(log.Contains("has no level template for level 0"));
    EXPECT_TRUE(s.Active("OnScreen")) << "the intro still runs";
    EXPECT_FALSE(s.lord->IsFinished());
}

// Sets up duel scenes with a single level. The picks are static, so Pick works through
// UniversalFunction and uses the rig just to look up the hero's template.
class Duel : public LevelSelection {
protected:
    // The argument is a piece of JSON, members without the enclosing braces, that is added to the
    // duel's fields; empty means no extra fields.
    static LevelOptions DuelOptions(std::string duelFields = "") {
        LevelOptions o;
        o.duel = true;
        o.levels = 1;
        o.duelFields = std::move(duelFields);
        return o;
    }
    static void Pick(LevelSceneRig& s, const char* key, const std::string& hero) {
        UniversalFunction::SaveCharacter(s.Hero(hero), key);
    }
    // Gives the first child of a spawn point, or null if no hero was put there. Needs a created
    // level that has the named spawn point, so call it after Start.
    static SceneObject* HeroAt(LevelSceneRig& s, const char* spawnPoint) {
        auto children = s.selector->LevelObject()->Find(spawnPoint)->children();
        return children.empty() ? nullptr : children.front();
    }
};

TEST_F(Duel, TheChosenHeroesMeetOnTheSpawnPointsAndAWinStoresNothing) {
    LevelSceneRig s(DuelOptions());
    Pick(s, "player", "knight");
    Pick(s, "enemy", "rogue");
    UniversalFunction::SavePlayerData("SIR KNIGHT", Color{0, 0.5f, 1, 1}, {});
    UniversalFunction::SaveEnemyData("ROGUE");
    // An ordinary win on level 0 would turn this into 1, so finding 0 at the end shows that the
    // duel did not touch it.
    s.store->SetInt("current-level", 0);
    s.Start();

    SceneObject* player = HeroAt(s, "PlayerSpawn");
    SceneObject* enemy = HeroAt(s, "EnemySpawn");
    ASSERT_TRUE(player && enemy);
    EXPECT_EQ(player->name, "knight");
    EXPECT_EQ(enemy->name, "rogue");
    const Transform& spawn = s.selector->LevelObject()->Find("EnemySpawn")->transform();
    EXPECT_LT(glm::distance(enemy->transform().position(), spawn.position()), 1e-5f);
    // A quaternion and its negation are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_GT(std::abs(glm::dot(enemy->transform().rotation(), spawn.rotation())), 1 - 1e-5f);
    EXPECT_EQ(enemy->GetComponent<game::HeroAI>()->delayedActiveTime, 5);
    EXPECT_EQ(player->GetComponent<game::HeroAI>()->delayedActiveTime, 0) << "the player's hero is left as it is";

    s.RunUntil(0.6);
    EXPECT_EQ(s.controls->unitControl.get(), player->GetComponent<game::UnitController>());
    EXPECT_EQ(s.world.FindObject("Controls")->GetComponent<game::PlayerControl>()->receptor.get(),
              player->GetComponent<game::DamageReceptor>());
    const auto* config = s.selector->LevelObject()->GetComponent<game::PlayerConfiguration>();
    EXPECT_EQ(config->playerName, "SIR KNIGHT");
    EXPECT_EQ(config->playerColor, (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(s.TextOf("Title/Text"), "HERO DUEL");
    EXPECT_EQ(s.TextOf("Subtitle/Text"), "DEFEAT ROGUE");
    EXPECT_EQ(s.TextOf("Tracker/Title"), "ROGUE");
    EXPECT_EQ(s.TextOf("Tracker/Progress"), "200/200");

    // The enemy waits 5 s after its start-up; the player's hero is live from the start.
    auto* enemyAI = enemy->GetComponent<game::HeroAI>();
    // 4.9 and 5.1 lie on either side of the 5 s delay, which pins down the moment the enemy wakes.
    s.RunUntil(4.9);
    EXPECT_FALSE(enemyAI->IsActive());
    EXPECT_TRUE(player->GetComponent<game::HeroAI>()->IsActive());
    s.RunUntil(5.1);
    EXPECT_TRUE(enemyAI->IsActive());

    // A copy, taken before the blow, so that the log can be compared with itself afterwards. The
    // 1000 damage is well over the 200 durability the tracker shows, so one hit ends the duel.
    const auto writesBefore = s.store->writes();
    enemy->GetComponent<game::DamageReceptor>()->TakeDamage(1000, 7);
    EXPECT_EQ(s.report->outcome, "won");
    EXPECT_TRUE(s.Active("Win"));
    EXPECT_EQ(s.store->writes(), writesBefore) << "a duel stores nothing";
    EXPECT_EQ(s.store->GetInt("current-level"), 0);
}

// Each side falls back to its default separately. If a side has neither pick nor default, no duel
// starts and the scene changes to the hero selection.
TEST_F(Duel, AHeroThatWasNotPickedIsTakenFromTheDefaults) {
    const std::string defaults =
        R"("defaultPlayer": "templates/heroes/dummy.json", "defaultPlayerName": "STAND-IN",
           "defaultPlayerColor": "#00ff00", "defaultEnemy": "templates/heroes/dummy.json",
           "defaultEnemyName": "DUMMY", "heroSelectionScene": "hero-selection")";
    struct Case {
        const char* name;
        bool pickPlayer, pickEnemy;
        bool withDefaults;
        // Expected; empty names mean no duel.
        std::string playerHero, enemyHero, playerName, subtitle;
        // Null where the duel is expected to start; otherwise the reason that the single log line
        // has to contain.
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"both picked: the defaults stay unused", true, true, true, "knight", "rogue", "SIR KNIGHT", "DEFEAT ROGUE", nullptr},
        {"no player picked: the default player, with its name", false, true, true, "dummy", "rogue", "STAND-IN",
         "DEFEAT ROGUE", nullptr},
        {"no enemy picked: the default enemy, with its name", true, false, true, "knight", "dummy", "SIR KNIGHT",
         "DEFEAT DUMMY", nullptr},
        {"nothing picked: both defaults", false, false, true, "dummy", "dummy", "STAND-IN", "DEFEAT DUMMY", nullptr},
        {"no enemy and no default", true, false, false, "", "", "", "", "no enemy hero was picked and there is no default one"},
        {"no player and no default", false, true, false, "", "", "", "", "no player hero was picked and there is no default one"},
        {"nothing picked, no defaults", false, false, false, "", "", "", "",
         "neither hero was picked and there are no default heroes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture resets once per test, but the rows share one test: without this, the picks
        // of one row would still count in the next.
        UniversalFunction::ResetForTests();
        LevelSceneRig s(DuelOptions(c.withDefaults ? defaults : R"("heroSelectionScene": "hero-selection")"));
        if (c.pickPlayer) {
            Pick(s, "player", "knight");
            UniversalFunction::SavePlayerData("SIR KNIGHT", Color{0, 0, 1, 1}, {});
        }
        if (c.pickEnemy) {
            Pick(s, "enemy", "rogue");
            UniversalFunction::SaveEnemyData("ROGUE");
        }
        LogCapture log(s.world.log());
        s.Start();
        if (c.logged) {
            // The scene changer takes the player back to the hero selection, with one line said.
            s.RunUntil(1);
            EXPECT_EQ(s.world.sceneName(), "hero-selection");
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
            EXPECT_NE(log.lines()[0].find("hero-selection"), std::string::npos) << log.lines()[0];
            // The level scene has been left by now, so there are no spawn points or texts to check
            // for this row.
            continue;
        }
        s.RunUntil(0.6);
        SceneObject* player = HeroAt(s, "PlayerSpawn");
        SceneObject* enemy = HeroAt(s, "EnemySpawn");
        ASSERT_TRUE(player && enemy);
        EXPECT_EQ(player->name, c.playerHero);
        EXPECT_EQ(enemy->name, c.enemyHero);
        EXPECT_EQ(s.TextOf("Subtitle/Text"), c.subtitle);
        const auto* config = s.selector->LevelObject()->GetComponent<game::PlayerConfiguration>();
        EXPECT_EQ(config->playerName, c.playerName);
        // The picked colour is blue, while the default #00ff00 reads as green with full alpha, so
        // the colour tells which source was used.
        EXPECT_EQ(config->playerColor, c.pickPlayer ? (Color{0, 0, 1, 1}) : (Color{0, 1, 0, 1}));
        EXPECT_EQ(s.controls->unitControl.get(), player->GetComponent<game::UnitController>());
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(Duel, AnEnemyLayerMissingFromTheLayerTableIsSaidAndTheRestOfTheSetUpGoesOn) {
    LevelSceneRig s(DuelOptions(R"("enemyLayer": "Nowhere")"));
    Pick(s, "player", "knight");
    Pick(s, "enemy", "rogue");
    LogCapture log(s.world.log());
    s.Start();
    SceneObject* enemy = HeroAt(s, "EnemySpawn");
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(log.Contains("no layer \"Nowhere\"")) << (log.lines().empty() ? "" : log.lines()[0]);
    // The enemy keeps the layer its own template gives it when the requested one cannot be found.
    EXPECT_EQ(enemy->layer(), s.Hero("rogue")->root().layer());
    EXPECT_EQ(enemy->GetComponent<game::HeroAI>()->delayedActiveTime, 5) << "the rest of the set-up goes on";
}

}  // namespace
}  // namespace pa::test
