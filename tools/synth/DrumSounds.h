#pragma once

#include <cstdint>

#include "Track.h"
#include "Wave.h"

namespace synth {

// The five drum hits of one kit, rendered once per track and placed on every step that plays them.
struct DrumSounds {
    DrumSounds(const DrumKit& kit, std::uint32_t seed);
    Wave kick, snare, hat, openHat, perc;
};

}  // namespace synth
