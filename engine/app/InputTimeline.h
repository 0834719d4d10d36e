#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace pa {

// One scripted input event of an --input file.
struct InputEvent {
    enum class Kind { KeyDown, KeyUp, KeyTap, PointerDown, PointerMove, PointerUp, Joystick };
    double time = 0;  // seconds of real (unscaled) time since the run began
    Kind kind = Kind::KeyTap;
    std::string key;  // for key events
    float x = 0, y = 0;  // pointer: reference pixels (1280x720); joystick: axes -1..1
    int line = 0;
};

class InputTimelineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Far beyond any real timeline (an hour of recorded frames is a few megabytes).
inline constexpr std::uint64_t MaxInputTimelineBytes = std::uint64_t{64} << 20;

// Parses a timeline, one event a line: "TIME key down|up|tap NAME", "TIME pointer
// down|move|up X Y", "TIME joystick X Y". A '#' that starts a word begins a comment to the end
// of the line; blank lines are skipped. Times must not go backwards. Throws InputTimelineError
// naming the file and line.
std::vector<InputEvent> ParseInputTimeline(const std::string& text, const std::string& fileName);

// Reads and parses a timeline file: a regular file of at most MaxInputTimelineBytes.
std::vector<InputEvent> LoadInputTimeline(const std::string& path);

}  // namespace pa
