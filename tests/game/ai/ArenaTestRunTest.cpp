#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

namespace pa::test {
namespace {

// The AI arena stages four lanes: a hero against grunts and a slinger, a grunt wrecking props,
// grunts running into deadly water, and guards whose rounds lead into a wall and off the
// island's edge.
TEST(ArenaTestRun, EnemiesFightBreakDrownGetStuckAndFreeThemselvesTheSameWayEveryTime) {
    // Both runs must match, the stuck reports on standard error too (a verbose run shows them).
    const ProcessResult first = RunGameTwiceExpectingTheSame(
        "arena-test", {"--headless", "--verbose", "--scene", "arena-test", "--seconds", "60", "--seed", "7"});
    ASSERT_EQ(first.exitCode, 0) << first.err;

    const nlohmann::json counters = nlohmann::json::parse(first.out).at("counters");
    auto count = [&](const std::string& name) { return counters.value(name, 0LL); };
    for (const char* happened : {"targetsFound", "meleeHits", "propsBroken", "waterKills", "unitsStuck",
                                 "unitsUnstuck", "boundaryRemovals"})
        EXPECT_GE(count(happened), 1) << happened << " in " << counters.dump();
    EXPECT_GE(count("deaths"), count("waterKills"));
    EXPECT_NE(first.err.find("Guard 0.00"), std::string::npos) << "the guard reports being stuck";
}

}  // namespace
}  // namespace pa::test
