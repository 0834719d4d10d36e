#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "game/ai/HeroAI.h"
#include "game/player/CameraTag.h"
#include "game/units/UnitController.h"
#include "game/units/UnitStats.h"

namespace pa::test {
namespace {

using namespace pa::game;

// The shipped heroes and the enemies built on them, as content makes them. A hero template is
// the player's hero as it stands: on the player's side, its AI only locking on, a camera point
// behind it. An enemy made from a hero must come out on the other side with an AI that fights,
// and with one AI, not the hero's and its own.
TEST(HeroTemplates, HeroesArePlayersAndTheEnemiesBuiltOnThemFightForTheOtherSide) {
    ContentLoader content(PA_SOURCE_ASSETS);
    const LayerTable& layers = content.layers();
    const int player = layers.IndexOf("Player");
    const int enemy = layers.IndexOf("Enemy");
    ASSERT_GE(player, 0);
    ASSERT_GE(enemy, 0);

    struct Case {
        const char* file;
        bool isHero;
    };
    const std::vector<Case> cases = {
        {"templates/units/vex.json", true},        {"templates/units/brann.json", true},
        {"templates/units/gorm.json", true},       {"templates/units/pip.json", true},
        {"templates/units/nova.json", true},       {"templates/units/hask.json", true},
        {"templates/enemies/brute.json", false},   {"templates/enemies/slinger.json", false},
        {"templates/enemies/warden.json", false},  {"templates/enemies/storm-warden.json", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto unit = content.LoadTemplate(c.file);
        const SceneObject& root = unit->root();
        const std::vector<HeroAI*> ais = root.GetComponents<HeroAI>();
        ASSERT_EQ(ais.size(), 1u);
        const HeroAI& ai = *ais[0];
        const UnitStats* stats = root.GetComponent<UnitStats>();
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(ai.mainController.get(), root.GetComponent<UnitController>());

        const int own = c.isHero ? player : enemy;
        const int foe = c.isHero ? enemy : player;
        EXPECT_EQ(root.layer(), own);
        EXPECT_TRUE(stats->targetLayers.Contains(foe));
        EXPECT_FALSE(stats->targetLayers.Contains(own)) << "blows would land on friends";
        EXPECT_TRUE(ai.targetLayers.Contains(foe));
        EXPECT_FALSE(ai.targetLayers.Contains(own)) << "the search finds the unit's own collider";
        EXPECT_EQ(ai.willChase, !c.isHero);
        EXPECT_EQ(ai.willAttack, !c.isHero);
        EXPECT_GT(ai.sight, ai.attackRange);
        if (c.isHero) {
            EXPECT_NE(root.GetComponentInChildren<CameraTag>(), nullptr);
        }
    }
}

}  // namespace
}  // namespace pa::test
