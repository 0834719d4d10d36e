/*
 * Builds the JSON line that closes a run from the world, the report and the store, and settles the
 * report's outcome on the way.
 */
#include "engine/app/RunSummary.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/run/RunReport.h"
#include "engine/store/IntStore.h"

namespace pa {

std::string RunSummaryLine(World& world, RunReport& report, const IntStore& store, std::uint64_t seed,
                           double wallSeconds) {
    // Only an outcome still at "running" gives way, so a result set before the quit stands.
    if (world.quitRequested() && report.outcome == "running") report.outcome = "quit";
    // The ordered type keeps the keys as listed here; times are rounded to milliseconds, 1.23456
    // to 1.235.
    nlohmann::ordered_json summary = {
        {"scene", world.sceneName()},
        {"outcome", report.outcome},
        {"seed", seed},
        {"simulatedSeconds", std::round(world.time().unscaledTime * 1000.0) / 1000.0},
        {"frames", world.time().frameCount},
        {"wallSeconds", std::round(wallSeconds * 1000.0) / 1000.0},
        {"objects", world.ObjectCount()},
        {"counters", report.counters},
        {"storeWrites", store.writes()},
    };
    // Only when something was not kept, so that every other run's summary stays as it was.
    if (!store.unsaved().empty()) summary["storeUnsaved"] = store.unsaved();
    return summary.dump();
}

}  // namespace pa
