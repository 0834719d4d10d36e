#pragma once

#include "tools/texgen/Image.h"

namespace pa::texgen {

// What a hero's badge shows: the piece it is known by.
enum class Emblem { Bolt, Shield, Hammer, Bomb, Rocket, Hook };

// A hero's avatar: a round badge in the hero's colour, lit from the upper left, with a dark rim
// and the emblem's light silhouette on it; transparent round the badge. `size` at least 16.
Image PaintAvatar(Rgb colour, Emblem emblem, int size);

}  // namespace pa::texgen
