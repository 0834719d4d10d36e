#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace pa {

// One scripted input event of an --input file.
struct InputEvent {
    enum class Kind {
        KeyDown, KeyUp, KeyTap, PointerDown, PointerMove, PointerUp, Joystick,
        // What a recording of real play adds: the mouse moving with no button down, every key
        // and pointer let go, the window's focus, its drawable size, each frame's time step, and
        // that it was played in a browser (which shapes the menus: no Quit, a download).
        PointerHover, ReleaseAll, FocusLost, FocusGained, Screen, Frame, Browser
    };
    double time = 0;  // seconds of real (unscaled) time since the run began
    Kind kind = Kind::KeyTap;
    std::string key;  // for key events
    // pointer: reference pixels (1280x720); joystick: axes -1..1; screen: pixels; frame: x is
    // the time step in seconds
    float x = 0, y = 0;
    int pointer = 0;  // 0 the mouse, touches from 1
    float scale = 1;  // screen: window pixels per point (what the ads overlay is laid out in)
    float touch = 0;  // screen: pixels per millimetre of a touch screen (thumb-sized controls), 0: none
    std::optional<InputDevice> device;  // a key's or the stick's, when the line names it
    int line = 0;
};

class InputTimelineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Far beyond any real timeline (an hour of recorded frames is a few megabytes).
inline constexpr std::uint64_t MaxInputTimelineBytes = std::uint64_t{64} << 20;

// Parses a timeline, one event a line: "TIME key down|up|tap NAME", "TIME pointer
// down|move|up|hover X Y [ID]", "TIME joystick X Y", "TIME release all", "TIME focus
// lost|gained", "TIME screen W H [SCALE [TOUCH]]", "TIME frame DT", "TIME browser". A '#' that
// starts a word begins a comment to the end of the line; blank lines are skipped. Times must not
// go backwards. Throws InputTimelineError naming the file and line. (docs/input-timeline.md)
std::vector<InputEvent> ParseInputTimeline(const std::string& text, const std::string& fileName);

// Reads and parses a timeline file: a regular file of at most MaxInputTimelineBytes.
std::vector<InputEvent> LoadInputTimeline(const std::string& path);

}  // namespace pa
