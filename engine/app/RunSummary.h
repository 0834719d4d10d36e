#pragma once

#include <cstdint>
#include <string>

namespace pa {

class IntStore;
class RunReport;
class World;

// The one JSON line a run ends with: scene, outcome, seed, simulated seconds, frames, wall
// seconds, objects, the report's counters, the store values written and, only when there are
// any, those it could not keep (storeUnsaved: a full disk). The same run gives the
// same line but for the wall time, headless or in a window.
std::string RunSummaryLine(World& world, RunReport& report, const IntStore& store, std::uint64_t seed,
                           double wallSeconds);

}  // namespace pa
