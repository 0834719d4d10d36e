/*
 * Drives controller rumble through SDL. Both methods walk the pads afresh through ForEachOpenPad,
 * so no pad pointer is kept between calls and a pad that has gone simply drops out.
 */
#include "engine/platform/desktop/GamepadRumble.h"

#include <SDL.h>

#include <cmath>
#include <functional>

namespace pa {

namespace {

// Calls `use` for each game controller the window has open.
void ForEachOpenPad(const std::function<void(SDL_GameController*)>& use) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) use(pad);
    }
}

}  // namespace

bool GamepadRumble::CanVibrate() const {
    bool any = false;
    ForEachOpenPad([&any](SDL_GameController* pad) { any = any || SDL_GameControllerHasRumble(pad); });
    return any;
}

void GamepadRumble::Vibrate(float seconds, float strength) {
    // Strength must lie in 0..1 to fit 16 bits: 1 gives 65535, and 0.5 gives 32768 after rounding.
    const auto level = static_cast<Uint16>(std::lround(strength * 0xffff));
    const auto ms = static_cast<Uint32>(std::lround(seconds * 1000));
    ForEachOpenPad([&](SDL_GameController* pad) { SDL_GameControllerRumble(pad, level, level, ms); });
}

std::unique_ptr<Haptics> MakeWindowHaptics() { return std::make_unique<GamepadRumble>(); }

}  // namespace pa
