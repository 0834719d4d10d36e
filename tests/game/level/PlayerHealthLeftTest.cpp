#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/player/BarController.h"
#include "game/player/PlayerControl.h"
#include "game/state/UniversalFunction.h"
#include "game/units/DamageReceptor.h"
#include "tests/game/level/LevelSceneRig.h"

namespace pa::test {
namespace {

using game::UniversalFunction;

// The balance tool shows how close a won level came to being lost from this counter: the
// hero's durability at the ending, as a share of its maximum, never below nothing.
TEST(PlayerHealthLeft, IsTheHerosShareOfItsDurabilityAtTheEnding) {
    struct Case {
        const char* name;
        float damageShare;  // of the hero's maximum, dealt before the ending
        bool dies;
        const char* outcome;
        long long pct;
    };
    const Case cases[] = {
        {"won untouched", 0, false, "won", 100},
        {"won after losing 37.4%", 0.374f, false, "won", 63},
        {"lost to the hero's death", 0, true, "lost", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UniversalFunction::ResetForTests();
        LevelSceneRig s;
        s.Start();
        s.RunUntil(2);
        game::DamageReceptor* hero = s.controls->receptor.get();
        ASSERT_NE(hero, nullptr);
        if (c.damageShare > 0) hero->TakeDamage(hero->maxDurability * c.damageShare, 9001);
        s.RunFor(0.1);
        if (c.dies) s.KillPlayer();
        else s.BreakCrate();
        s.RunFor(0.5);
        EXPECT_EQ(s.report->outcome, c.outcome);
        const auto counter = s.report->counters.find("playerHealthLeftPct");
        ASSERT_NE(counter, s.report->counters.end());
        EXPECT_EQ(counter->second, c.pct);
    }
    UniversalFunction::ResetForTests();
}

// Foes that go on striking the hero behind the win panel do not empty its health bar there.
TEST(PlayerHealthLeft, TheHealthBarKeepsWhatTheLevelEndedWith) {
    UniversalFunction::ResetForTests();
    LevelSceneRig s;
    s.Start();
    SceneObject& bar = s.world.CreateObject("HealthBar");
    auto* fill = bar.AddComponent<Image>();
    auto* barController = bar.AddComponent<game::BarController>();
    barController->barImage = fill;
    s.controls->healthBar = barController;
    s.RunUntil(2);
    game::DamageReceptor* hero = s.controls->receptor.get();
    ASSERT_NE(hero, nullptr);
    hero->TakeDamage(hero->maxDurability * 0.32f, 9001);
    s.RunFor(0.1);
    EXPECT_NEAR(fill->fillAmount(), 0.68f, 1e-4);
    s.BreakCrate();
    s.RunFor(0.5);
    s.KillPlayer();
    s.RunFor(2);
    EXPECT_EQ(s.report->outcome, "won");
    EXPECT_NEAR(fill->fillAmount(), 0.68f, 1e-4);
    UniversalFunction::ResetForTests();
}

}  // namespace
}  // namespace pa::test
