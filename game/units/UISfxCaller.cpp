/*
 * Exposes three operations that each forward to the matching sound of one shared UISfxController,
 * keeping no state beyond that reference.
 */
#include "game/units/UISfxCaller.h"

#include "game/units/UISfxController.h"

namespace pa::game {

void UISfxCaller::Describe(TypeBuilder<UISfxCaller>& t) {
    t.Field("soundController", &UISfxCaller::soundController);
    t.Operation("PlayClick", &UISfxCaller::PlayClick);
    t.Operation("PlayThump", &UISfxCaller::PlayThump);
    t.Operation("PlaySwoosh", &UISfxCaller::PlaySwoosh);
}

// With no controller set the call is silently ignored, and the other two behave alike.
void UISfxCaller::PlayClick() {
    if (soundController) soundController->PlayClickSound();
}

void UISfxCaller::PlayThump() {
    if (soundController) soundController->PlayThumpSound();
}

void UISfxCaller::PlaySwoosh() {
    if (soundController) soundController->PlaySwooshSound();
}

PA_REGISTER_COMPONENT(UISfxCaller)

}  // namespace pa::game
