#pragma once

#include "tools/texgen/Image.h"

namespace pa::texgen {

// Deck boards for walkways, jetties and fences, seamless: four boards across, grain running
// along x, each board with one butt joint at its own place and a pair of nails either side of it.
// `size` must be a multiple of 64.
Image PaintPlanks(int size);

}  // namespace pa::texgen
