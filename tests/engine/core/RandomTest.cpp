/*
 * Checks the range, spread and repeatability of the random source. Integer ranges leave out their
 * maximum, while float ranges may return both ends. The generators have fixed seeds, so the
 * statistical checks draw the same numbers on every run and cannot fail by chance now and then.
 */
#include <climits>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace pa::test {
namespace {

TEST(RandomTest, IntegerRangesAreHalfOpen) {
    struct Case {
        int min, max;
    };
    const std::vector<Case> cases = {{0, 3}, {-5, -2}, {-1, 2}, {10, 11}, {0, 6}};
    Random random(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::map<int, int> seen;
        // Scales the draws with the width, so that each value is expected 600 times: 0..3 takes
        // 1800 draws.
        const int draws = 600 * (c.max - c.min);
        for (int i = 0; i < draws; ++i) ++seen[random.Range(c.min, c.max)];
        EXPECT_EQ(seen.begin()->first, c.min);
        EXPECT_EQ(seen.rbegin()->first, c.max - 1) << "max itself never comes up";
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
        // With six values the standard deviation is about 22, so a miss of 150 means a real bias.
        for (const auto& [value, count] : seen)
            EXPECT_NEAR(count, 600, 150) << "value " << value << " is far from uniform";
    }
}

TEST(RandomTest, EmptyAndExtremeIntegerRanges) {
    Random random(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed range yields its minimum.
    EXPECT_EQ(random.Range(7, 3), 7);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int.
        const int v = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        const int w = random.Range(INT_MAX - 1, INT_MAX);
        EXPECT_EQ(w, INT_MAX - 1);
    }
}

TEST(RandomTest, FloatRangesAreClosed) {
    struct Case {
        float min, max;
    };
    const std::vector<Case> cases = {{0, 1}, {-2.5f, 2.5f}, {100, 100.5f}, {3, 3}};
    Random random(11);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        double sum = 0;
        // Starting at the opposite ends lets the first draw replace both.
        float lo = c.max, hi = c.min;
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) {
            const float v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            sum += v;
        }
        const float span = c.max - c.min;
        // The small constant leaves room for rounding in the case 3..3, whose span is 0.
        EXPECT_NEAR(sum / draws, (c.min + c.max) / 2.0, span * 0.02 + 1e-6);
        EXPECT_LE(lo - c.min, span * 0.001f);
        EXPECT_LE(c.max - hi, span * 0.001f);
    }
    const float v = random.Value();
    EXPECT_TRUE(v >= 0 && v <= 1);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    auto draw = [](Random& r) {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            // Mixes integer and float draws, so both kinds must advance the sequence repeatably.
            out.push_back(static_cast<float>(r.Range(0, 1000)));
            out.push_back(r.Range(-1.0f, 1.0f));
        }
        return out;
    };
    Random a(42), b(42), c(43);
    const auto first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(c));
    a.Seed(42);  // re-seeding starts over
    EXPECT_EQ(draw(a), first);
    EXPECT_EQ(a.seed(), 42u);
    World world(42);
    // Holds as long as nothing has drawn from the new world's source before.
    EXPECT_EQ(draw(world.random()), first) << "a world's random source is seeded by the world";
}

}  // namespace
}  // namespace pa::test
