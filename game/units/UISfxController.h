#pragma once

#include "engine/core/Random.h"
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

protected:
    // The interface picks from a stream of its own, seeded from the world's seed: a panel's
    // swoosh or a click in the middle of a fight must not shift the random numbers the fight
    // is played with, or a seeded run would end differently for a sound.
    Random& Picks() override;

private:
    Random picks_;
    bool seeded_ = false;
};

}  // namespace pa::game
