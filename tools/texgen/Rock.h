#pragma once

#include "tools/texgen/Image.h"

namespace pa::texgen {

// The bare rock of a cliff face, seamless: warm grey strata lying across the picture, bent by a
// slow noise, broken by a few darker cracks. `size` must be a multiple of 64.
Image PaintRock(int size);

}  // namespace pa::texgen
