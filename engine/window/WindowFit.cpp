#include "engine/window/WindowFit.h"

#include <cmath>

namespace pa {

namespace {
// Room left around the window for its frame and the panels the usable area may leave out.
constexpr float Margin = 0.9f;
}  // namespace

Vec2 FitWindowToScreen(Vec2 wanted, Vec2 usable) {
    if (usable.x <= 0 || usable.y <= 0) return wanted;  // the screen is unknown: as asked
    if (wanted.x <= usable.x * Margin && wanted.y <= usable.y * Margin) return wanted;
    return Vec2(std::floor(usable.x * Margin), std::floor(usable.y * Margin));
}

}  // namespace pa
