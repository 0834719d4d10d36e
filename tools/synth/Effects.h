#pragma once

#include "Wave.h"

namespace synth {

constexpr int EffectRate = 22050;

// The game's sound effects. `variant` gives the interchangeable takes of one kind of sound
// (the sound controllers pick one at random), each with its own seed and small differences.
Wave Strike(int variant);
Wave Grunt(int variant);
Wave Hit(int variant);
Wave Knock();  // a blow on a wooden prop
Wave Death(int variant);
Wave Step(int variant);
Wave Whoosh();
Wave Throw();
Wave Boom();
Wave ChainRattle();
Wave Click();
Wave Thump();
Wave Swoosh();
Wave WinSting();
Wave LoseSting();

}  // namespace synth
