/*
 * Describes the interface sound component under string names and supplies its own random stream,
 * seeded on first use.
 */
#include "game/units/UISfxController.h"

#include "engine/core/World.h"

namespace pa::game {

void UISfxController::Describe(TypeBuilder<UISfxController>& t) {
    t.Inherit<SoundController>();
    t.Field("clickSounds", &UISfxController::clickSounds);
    t.Field("thumpSounds", &UISfxController::thumpSounds);
    t.Field("swooshSounds", &UISfxController::swooshSounds);
    t.Operation("PlayClickSound", &UISfxController::PlayClickSound);
    t.Operation("PlayThumpSound", &UISfxController::PlayThumpSound);
    t.Operation("PlaySwooshSound", &UISfxController::PlaySwooshSound);
}

Random& UISfxController::Picks() {
    // Seeding happens once, at the first pick; seeding on every call would restart the stream and
    // give each pick the same number.
    if (!seeded_) {
        picks_.Seed(world().random().seed());
        seeded_ = true;
    }
    return picks_;
}

PA_REGISTER_COMPONENT(UISfxController)

}  // namespace pa::game
