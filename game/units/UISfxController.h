#pragma once

#include "game/units/SoundController.h"

namespace pa::game {

// The interface's sounds: clicks, thumps and swooshes, played through UISfxCaller components.
class UISfxController : public SoundController {
public:
    std::vector<AudioClipRef> clickSounds;
    std::vector<AudioClipRef> thumpSounds;
    std::vector<AudioClipRef> swooshSounds;

    void PlayClickSound() { PlayRandomizedSound(clickSounds); }
    void PlayThumpSound() { PlayRandomizedSound(thumpSounds); }
    void PlaySwooshSound() { PlayRandomizedSound(swooshSounds); }

    static void Describe(TypeBuilder<UISfxController>& t);
};

}  // namespace pa::game
