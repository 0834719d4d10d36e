#include <gtest/gtest.h>

#include "engine/window/WindowFit.h"

namespace pa::test {
namespace {

// A 1280 x 720 window asked for on screens of every shape: kept where it fits, else the most of
// the screen in the screen's own shape, never larger than the screen.
TEST(WindowFit, TheWindowFitsTheScreenItOpensOn) {
    struct Case {
        Vec2 usable;
        Vec2 opens;
    };
    const Case cases[] = {
        {{1920, 1050}, {1280, 720}},  // a desktop: as asked
        {{1440, 860}, {1280, 720}},   // just room
        {{1366, 738}, {1229, 664}},   // a small laptop: too tight with its frame
        {{800, 570}, {720, 513}},     // 800 x 600 less a panel
        {{720, 1250}, {648, 1125}},   // a portrait screen: a portrait window
        {{0, 0}, {1280, 720}},        // the screen is unknown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usable.x << " x " << c.usable.y);
        const Vec2 size = FitWindowToScreen(Vec2(1280, 720), c.usable);
        EXPECT_EQ(size, c.opens);
        if (c.usable.x > 0) {
            EXPECT_LE(size.x, c.usable.x);
            EXPECT_LE(size.y, c.usable.y);
        }
    }
}

}  // namespace
}  // namespace pa::test
