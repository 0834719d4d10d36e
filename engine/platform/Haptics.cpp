/*
 * Passes a pulse through the player's switch and the run report to the installed back end's
 * Vibrate.
 */
#include "engine/platform/Haptics.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/run/RunReport.h"

namespace pa {

Haptics& Haptics::Of(World& world) { return world.RequireService<Haptics>(); }

void Haptics::Pulse(World& world, float seconds, float strength) {
    // A zero or negative length is dropped uncounted.
    if (!enabled_ || seconds <= 0) return;
    if (RunReport* report = world.Service<RunReport>()) report->Count("vibrations");
    if (CanVibrate()) Vibrate(seconds, std::clamp(strength, 0.0f, 1.0f));
}

}  // namespace pa
