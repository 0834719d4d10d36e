#include "engine/app/RunSummary.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/run/RunReport.h"
#include "engine/store/IntStore.h"

namespace pa {

std::string RunSummaryLine(World& world, RunReport& report, const IntStore& store, std::uint64_t seed,
                           double wallSeconds) {
    if (world.quitRequested() && report.outcome == "running") report.outcome = "quit";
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
    return summary.dump();
}

}  // namespace pa
