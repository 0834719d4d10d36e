#pragma once

#include "game/units/SoundController.h"

namespace pa::game {

// The sounds of something that can be hurt: hits and its death.
class ImpactSoundController : public SoundController {
public:
    std::vector<AudioClipRef> hitSounds;
    std::vector<AudioClipRef> deadSounds;

    void PlayHitSounds() { PlayRandomizedSound(hitSounds); }
    void PlayDeadSounds() { PlayRandomizedSound(deadSounds); }

    static void Describe(TypeBuilder<ImpactSoundController>& t);
};

}  // namespace pa::game
