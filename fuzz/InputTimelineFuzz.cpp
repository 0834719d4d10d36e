// Each input is parsed as an --input timeline. An InputTimelineError is the expected outcome of
// bad input; whatever is accepted must keep the promises the runtime relies on.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/timeline/InputTimeline.h"

namespace {

// Checks one accepted event against its own kind's ranges and against the event before it. Times
// may be equal, but line numbers must rise, so two events from one line fail.
bool Sound(const pa::InputEvent& e, double previousTime, int previousLine) {
    using Kind = pa::InputEvent::Kind;
    // The finite test is needed for NaN, which would pass both comparisons after it because each
    // is false.
    if (!std::isfinite(e.time) || e.time < previousTime || e.time > 1e7) return false;
    if (e.line <= previousLine) return false;
    switch (e.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
        case Kind::KeyTap:
            return !e.key.empty() && e.key.find_first_of(" \t\n") == std::string::npos;
        case Kind::Joystick:
            // Written as what must hold, so a NaN axis fails without a test of its own.
            return std::abs(e.x) <= 1 && std::abs(e.y) <= 1;
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
        case Kind::PointerHover:
            return std::isfinite(e.x) && std::isfinite(e.y) && std::abs(e.x) <= 1e5f && std::abs(e.y) <= 1e5f &&
                   e.pointer >= 0 && e.pointer <= 64;
        case Kind::Screen:
            return e.x >= 1 && e.y >= 1 && e.x <= 1e5f && e.y <= 1e5f && e.scale >= 0.25f && e.scale <= 8 &&
                   e.touch >= 0 && e.touch <= 100;
        case Kind::Frame:
            return e.x >= 0 && e.x <= 0.25f;
        case Kind::ReleaseAll:
        case Kind::FocusLost:
        case Kind::FocusGained:
        case Kind::Browser:
            return true;
    }
    // Reached only when kind holds a value that none of the cases names.
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        double time = 0;
        int line = 0;
        // With time and line starting at 0, the first event needs a time of at least 0 and a line
        // of at least 1. A trap is no exception, so the handler below cannot swallow it.
        for (const pa::InputEvent& e : pa::ParseInputTimeline(text, "fuzz.txt")) {
            if (!Sound(e, time, line)) __builtin_trap();
            time = e.time;
            line = e.line;
        }
    } catch (const pa::InputTimelineError&) {
    }
    return 0;
}
