/*
 * Adds only the growth in the world's dropped-step total to the report: totals of 3, 3, 5 add 3,
 * nothing, 2.
 */
#include "engine/run/RunReport.h"

#include "engine/core/World.h"

namespace pa {

RunReport& RunReport::Of(const World& world) { return world.RequireService<RunReport>(); }

void RunReport::EndFrame(World& world) {
    const long long dropped = world.physicsStepsDropped() - physicsStepsDroppedSeen_;
    if (dropped <= 0) return;
    Count("physicsStepsDropped", dropped);
    physicsStepsDroppedSeen_ = world.physicsStepsDropped();
}

}  // namespace pa
