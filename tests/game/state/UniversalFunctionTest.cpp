/*
 * Checks the static state kept by UniversalFunction and the key strings built by ProgressKeys.
 * That state is shared by every test in the process, so the fixture resets it around each test
 * that uses it. The key test needs no fixture, since it only compares the results of ProgressKeys
 * functions.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/UniversalFunction.h"

namespace pa::test {
namespace {

using game::ProgressKeys;
using game::UniversalFunction;

// Makes a new template in memory on each call; the path is only a label here, and no file is read.
TemplateRef Hero(const std::string& name) {
    auto t = std::make_shared<Template>();
    t->path = "templates/heroes/" + name + ".json";
    t->tree.Create(name);
    return TemplateRef(t);
}

class UniversalFunctionTest : public ::testing::Test {
protected:
    // Resetting before a test removes what others left behind; resetting afterwards keeps saved
    // heroes from outliving the test.
    void SetUp() override { UniversalFunction::ResetForTests(); }
    void TearDown() override { UniversalFunction::ResetForTests(); }
};

TEST_F(UniversalFunctionTest, ResetGivesTheStateOfAFreshProcess) {
    // Gives the flag, the saved heroes, both names, the colour and the banner ID values unlike
    // those of a reset, so that skipping any of them fails below.
    UniversalFunction::isPaused = true;
    UniversalFunction::SaveCharacter(Hero("Knight"), "player");
    UniversalFunction::SavePlayerData("Knight", Color{1, 0.5f, 0, 1}, {});
    UniversalFunction::SaveEnemyData("Ogre");
    UniversalFunction::bannerUnitID = "x";

    UniversalFunction::ResetForTests();
    EXPECT_FALSE(UniversalFunction::isPaused);
    EXPECT_TRUE(UniversalFunction::savedChars.empty());
    EXPECT_EQ(UniversalFunction::playerName, "");
    EXPECT_EQ(UniversalFunction::playerColor, (Color{0, 0, 0, 0}));
    EXPECT_FALSE(UniversalFunction::playerAvatar);
    EXPECT_EQ(UniversalFunction::enemyName, "");
    EXPECT_EQ(UniversalFunction::bannerUnitID, "");
    EXPECT_EQ(UniversalFunction::interstitialUnitID, "");
    EXPECT_EQ(UniversalFunction::rewardedUnitID, "");
}

TEST_F(UniversalFunctionTest, SavingAHeroUnderAKeyReplacesTheOneSavedThere) {
    TemplateRef knight = Hero("Knight"), archer = Hero("Archer"), ogre = Hero("Ogre");
    UniversalFunction::SaveCharacter(knight, "player");
    UniversalFunction::SaveCharacter(ogre, "enemy");
    UniversalFunction::SaveCharacter(archer, "player");
    // Three saves under two keys leave two entries, and the later save under "player" wins.
    ASSERT_EQ(UniversalFunction::savedChars.size(), 2u);
    EXPECT_EQ(UniversalFunction::savedChars.at("player"), archer);
    EXPECT_EQ(UniversalFunction::savedChars.at("enemy"), ogre);
}

TEST(ProgressKeysTest, BuildTheExactStoredKeys) {
    struct Case {
        std::string built, expected;
    };
    // The plain functions join the prefix as it stands, so "forest-" gives "forest-current-level"
    // but "forest" gives "forestcurrent-level". The campaign functions add the hyphen themselves.
    std::vector<Case> cases = {
        {ProgressKeys::CurrentLevel(""), "current-level"},
        {ProgressKeys::UnlockedLevel(""), "unlocked-level"},
        {ProgressKeys::CurrentLevel("forest-"), "forest-current-level"},
        {ProgressKeys::UnlockedLevel("forest-"), "forest-unlocked-level"},
        // The campaign screen's keys meet a level scene whose prefix is the data name and a hyphen.
        {ProgressKeys::CampaignCurrentLevel("forest"), "forest-current-level"},
        {ProgressKeys::CampaignUnlockedLevel("forest"), "forest-unlocked-level"},
        {ProgressKeys::CampaignPrefix("forest"), "forest-"},
        // A prefix without the hyphen meets no campaign key.
        {ProgressKeys::CurrentLevel("forest"), "forestcurrent-level"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
    EXPECT_EQ(ProgressKeys::defaultValue, 0);
}

}  // namespace
}  // namespace pa::test
