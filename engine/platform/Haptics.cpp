#include "engine/platform/Haptics.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/RunReport.h"
#include "engine/core/World.h"

namespace pa {

Haptics& Haptics::Of(World& world) {
    if (Haptics* haptics = world.Service<Haptics>()) return *haptics;
    throw std::logic_error("this world has no haptics: install them with its play services");
}

void Haptics::Pulse(World& world, float seconds, float strength) {
    if (!enabled_ || seconds <= 0) return;
    if (RunReport* report = RunReport::Of(world)) report->Count("vibrations");
    if (CanVibrate()) Vibrate(seconds, std::clamp(strength, 0.0f, 1.0f));
}

}  // namespace pa
