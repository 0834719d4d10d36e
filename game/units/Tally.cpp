/*
 * Adds to named counters in the world's RunReport; without a report, or for a source outside a
 * world, nothing is counted.
 */
#include "game/units/Tally.h"

#include "engine/core/World.h"
#include "engine/run/RunReport.h"
#include "game/units/UnitController.h"

namespace pa::game {

void Tally(const Component& source, const std::string& counter) {
    if (!source.InWorld()) return;
    if (RunReport* report = source.world().Service<RunReport>()) report->Count(counter);
}

void TallyHit(const Component& source, const std::string& counter, const UnitController* attacker) {
    Tally(source, counter);
    // Attackers that share a name share this counter.
    if (attacker) Tally(source, "hitsBy." + attacker->object().name);
}

}  // namespace pa::game
