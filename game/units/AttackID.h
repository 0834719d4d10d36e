#pragma once

#include "engine/core/Random.h"

namespace pa::game {

// Names one activation of an attack: a whole number from -9999 to 9998, held as a float.
inline float DrawAttackID(Random& random) { return static_cast<float>(random.Range(-9999, 9999)); }

}  // namespace pa::game
