#pragma once

#include "engine/audio/AudioBackend.h"

namespace pa {

// How loud each bus goes into the device's mix, before the player's volumes. The sounds are
// made to full scale one by one, so a fight of a dozen overlapping ones needs room: these
// leave it, put the effects well above the music, and the peak limiter after the mix catches
// what still piles up (docs/audio.md has the measurements behind the numbers).
struct MixLevels {
    float effects = 0.5f;
    float music = 0.42f;

    float Of(AudioBus bus) const { return bus == AudioBus::Music ? music : effects; }
};

}  // namespace pa
