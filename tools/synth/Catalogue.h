#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Wave.h"

namespace synth {

// One sound the game ships: its path under assets/audio/ and how it is made.
struct SoundRecipe {
    std::string path;
    std::function<Wave()> make;
};

// Every sound of the game, in a fixed order.
std::vector<SoundRecipe> Catalogue();

}  // namespace synth
