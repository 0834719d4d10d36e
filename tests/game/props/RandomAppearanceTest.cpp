/*
 * Checks that props decide by chance whether to stay, and that the world's seed fixes the outcome.
 * Presence builds a seeded world, runs one frame and reports which props are still active; the
 * tests compare that list with draws repeated from a second generator, or with another list.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/props/RandomAppearance.h"

namespace pa::test {
namespace {

using game::RandomAppearance;

// Which of `count` props with the given percentage are still there after their start-up.
std::vector<bool> Presence(std::uint64_t seed, float percentage, int count = 200) {
    World world(seed);
    std::vector<SceneObject*> props;
    for (int i = 0; i < count; ++i) {
        SceneObject& o = world.CreateObject("Prop");
        // Set before the first frame, since the decision is made during that frame.
        o.AddComponent<RandomAppearance>()->randomPercentage = percentage;
        props.push_back(&o);
    }
    world.Frame(1.0f / 60);
    std::vector<bool> present;
    for (SceneObject* o : props) present.push_back(o->activeSelf());
    return present;
}

TEST(RandomAppearanceTest, StaysForDrawsUpToThePercentageOnTheSeededRandom) {
    for (float percentage : {-1.0f, 0.0f, 42.5f, 99.0f, 100.0f}) {
        SCOPED_TRACE(testing::Message() << percentage << " %");
        const std::vector<bool> present = Presence(7, percentage);
        Random draws(7);  // the props draw in creation order, one integer in 0..99 each
        int stayed = 0;
        for (size_t i = 0; i < present.size(); ++i) {
            const int n = draws.Range(0, 100);
            // Equality counts as staying: at 42.5 the draws 0 to 42 stay, at 0 only a draw of 0
            // does, and at 99 the highest draw still passes.
            EXPECT_EQ(present[i], static_cast<float>(n) <= percentage) << "prop " << i << ", drew " << n;
            stayed += present[i];
        }
        if (percentage < 0) {
            EXPECT_EQ(stayed, 0);
        }
        if (percentage >= 99) {
            EXPECT_EQ(stayed, 200);
        }
    }
}

TEST(RandomAppearanceTest, TheSameSeedGivesTheSameLevel) {
    EXPECT_EQ(Presence(7, 50), Presence(7, 50));
    EXPECT_NE(Presence(7, 50), Presence(8, 50));
}

}  // namespace
}  // namespace pa::test
