/*
 * Describes the unit sound component: five clip lists and one play operation for each, added to
 * what SoundController describes.
 */
#include "game/units/UnitSoundController.h"

namespace pa::game {

void UnitSoundController::Describe(TypeBuilder<UnitSoundController>& t) {
    t.Inherit<SoundController>();
    t.Field("strikeSounds", &UnitSoundController::strikeSounds);
    t.Field("gruntSounds", &UnitSoundController::gruntSounds);
    t.Field("skillSounds", &UnitSoundController::skillSounds);
    t.Field("stepSounds", &UnitSoundController::stepSounds);
    t.Field("otherSounds", &UnitSoundController::otherSounds);
    t.Operation("PlayAttackEffectSound", &UnitSoundController::PlayAttackEffectSound);
    t.Operation("PlayAttackVoiceSound", &UnitSoundController::PlayAttackVoiceSound);
    t.Operation("PlaySkillAttackSound", &UnitSoundController::PlaySkillAttackSound);
    // Draws from stepSounds, although its name says attack. The string is separate from the C++
    // identifier, so renaming the method alone leaves the described name as it was.
    t.Operation("PlayStepAttackSound", &UnitSoundController::PlayStepAttackSound);
    t.Operation("PlayOtherSound", &UnitSoundController::PlayOtherSound);
}

PA_REGISTER_COMPONENT(UnitSoundController)

}  // namespace pa::game
