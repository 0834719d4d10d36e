#include "game/units/UISfxController.h"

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

PA_REGISTER_COMPONENT(UISfxController)

}  // namespace pa::game
