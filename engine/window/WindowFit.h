#pragma once

#include "engine/math/Math.h"

namespace pa {

// The size a window opens at on a screen whose usable area (the display less its panels) is
// `usable`: the size asked for when it fits with a margin, else most of the usable area in the
// usable area's own shape, so that an 800 x 600 or a portrait screen gets a window that fits
// and no window manager has to cut it down behind the program's back.
Vec2 FitWindowToScreen(Vec2 wanted, Vec2 usable);

}  // namespace pa
