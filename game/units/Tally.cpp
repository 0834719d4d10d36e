#include "game/units/Tally.h"

#include "engine/core/RunReport.h"
#include "engine/core/World.h"

namespace pa::game {

void Tally(const Component& source, const std::string& counter) {
    if (!source.InWorld()) return;
    if (RunReport* report = RunReport::Of(source.world())) report->Count(counter);
}

}  // namespace pa::game
