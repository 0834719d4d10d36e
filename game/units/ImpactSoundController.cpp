/*
 * Describes the hit and death clip lists and makes both play methods callable as operations.
 */
#include "game/units/ImpactSoundController.h"

namespace pa::game {

void ImpactSoundController::Describe(TypeBuilder<ImpactSoundController>& t) {
    // Brings in the base's description, which holds the speaker field.
    t.Inherit<SoundController>();
    t.Field("hitSounds", &ImpactSoundController::hitSounds);
    t.Field("deadSounds", &ImpactSoundController::deadSounds);
    t.Operation("PlayHitSounds", &ImpactSoundController::PlayHitSounds);
    t.Operation("PlayDeadSounds", &ImpactSoundController::PlayDeadSounds);
}

PA_REGISTER_COMPONENT(ImpactSoundController)

}  // namespace pa::game
