#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"
#include "engine/store/IntStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "game/ai/HeroAI.h"
#include "game/player/OverheadPoint.h"
#include "game/level/LevelSelector.h"
#include "game/state/UniversalFunction.h"
#include "game/units/UnitStats.h"

namespace pa::test {
namespace {

using namespace pa::game;

// The duel scene played for `seconds`; its arena, which holds a spawn point's hero each.
SceneObject* PlayDuel(World& world, ContentLoader& content, float seconds) {
    InstallPlayServices(world, {.layers = content.layers()});
    world.SetSceneSource(content.SceneSource());
    world.LoadSceneNow("duel");
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) world.Frame(1.0f / 60.0f);
    return world.FindObject("Selector")->GetComponent<LevelSelector>()->LevelObject();
}

// The duel clones the hero screen's picks, and every hero template is a player's hero. The
// enemy's copy has to change sides: otherwise both stand on one layer, each AI may lock on to
// its own collider, and the enemy never chases.
TEST(DuelHeroes, TheEnemysCopyOfAHeroTemplateChangesSidesAndHuntsThePlayer) {
    struct Case {
        const char* player;
        const char* enemy;
    };
    // The same template on both sides too: the two copies are independent.
    const std::vector<Case> cases = {{"vex", "gorm"}, {"pip", "pip"}, {"hask", "nova"}};
    ContentLoader content(PA_SOURCE_ASSETS);
    const int playerLayer = content.layers().IndexOf("Player");
    const int enemyLayer = content.layers().IndexOf("Enemy");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.player) + " against " + c.enemy);
        UniversalFunction::ResetForTests();
        const TemplateRef playerHero(content.LoadTemplate(std::string("templates/units/") + c.player + ".json"));
        const TemplateRef enemyHero(content.LoadTemplate(std::string("templates/units/") + c.enemy + ".json"));
        UniversalFunction::SaveCharacter(playerHero, "player");
        UniversalFunction::SaveCharacter(enemyHero, "enemy");

        World world(1);
        // Past the enemy's 5 s wait, not long enough for a fight to end.
        SceneObject* arena = PlayDuel(world, content, 6);
        ASSERT_NE(arena, nullptr);
        ASSERT_EQ(arena->Find("PlayerSpawn")->children().size(), 1u);
        ASSERT_EQ(arena->Find("EnemySpawn")->children().size(), 1u);
        SceneObject& player = *arena->Find("PlayerSpawn")->children()[0];
        SceneObject& enemy = *arena->Find("EnemySpawn")->children()[0];
        const HeroAI& playerAI = *player.GetComponent<HeroAI>();
        const HeroAI& enemyAI = *enemy.GetComponent<HeroAI>();

        EXPECT_EQ(player.layer(), playerLayer);
        EXPECT_EQ(enemy.layer(), enemyLayer);
        EXPECT_TRUE(player.GetComponent<UnitStats>()->targetLayers.Contains(enemyLayer));
        EXPECT_TRUE(enemy.GetComponent<UnitStats>()->targetLayers.Contains(playerLayer));
        EXPECT_FALSE(enemy.GetComponent<UnitStats>()->targetLayers.Contains(enemyLayer));
        EXPECT_TRUE(enemyAI.willChase && enemyAI.willAttack);
        EXPECT_FALSE(playerAI.willChase || playerAI.willAttack) << "the player's hero only locks on";
        EXPECT_EQ(enemyAI.target.get(), &player);
        EXPECT_EQ(playerAI.target.get(), &enemy) << "the lock sees across the arena";
        EXPECT_EQ(playerHero->root().layer(), playerLayer) << "the picked template itself is untouched";
        EXPECT_EQ(enemyHero->root().layer(), playerLayer);
    }
    UniversalFunction::ResetForTests();
}

// The opponent waits at its spawn point while the duel's title runs: the player sees it there,
// the marker over its head included, below the objective tracker and not under it, on any
// window shape.
TEST(DuelHeroes, TheOpponentIsSeenBelowTheTrackerAsTheDuelBegins) {
    UniversalFunction::ResetForTests();
    ContentLoader content(PA_SOURCE_ASSETS);
    World world(1);
    SceneObject* arena = PlayDuel(world, content, 4);
    ASSERT_NE(arena, nullptr);
    ASSERT_EQ(arena->Find("EnemySpawn")->children().size(), 1u);
    const SceneObject& enemy = *arena->Find("EnemySpawn")->children()[0];
    const SceneObject& tracker = *world.FindObject("HUD")->Find("Tracker/Plate");
    // The lock marker stands on the point over the opponent's head.
    const float marker = world.FindObject("HUD")->Find("Controls/Overhead/Lock")->GetComponent<UIRect>()->size.y;
    for (Vec2 screen : {Vec2(1280, 720), Vec2(800, 600), Vec2(2520, 1080), Vec2(450, 800)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
        UISystem::Of(world).SetScreenSize(screen);
        world.Frame(1.0f / 60.0f);
        const Vec3 feet = enemy.transform().position();
        const auto head = OverheadPoint(world, tracker, feet + Vec3(0, OverheadHeight(enemy), 0));
        const auto foot = OverheadPoint(world, tracker, feet);
        const auto plate = UILayout::RectOf(tracker, screen);
        ASSERT_TRUE(head && foot && plate);
        EXPECT_GT(head->y - marker, plate->max.y) << "the marker over its head shows under the tracker";
        EXPECT_LT(foot->y, UILayout::CanvasOf(tracker)->Size(screen).y);
    }
    UniversalFunction::ResetForTests();
}

}  // namespace
}  // namespace pa::test
