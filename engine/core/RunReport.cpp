/*
 * Gives callers that need a report a reference to the world's own.
 */
#include "engine/core/RunReport.h"

#include "engine/core/World.h"

namespace pa {

RunReport& RunReport::Of(const World& world) { return world.RequireService<RunReport>(); }

}  // namespace pa
