/*
 * Turns the text of an input timeline into a list of InputEvents in file order. LoadInputTimeline
 * reads the file under a size cap and passes its text to ParseInputTimeline, which strips each
 * line's comment, reads the time, and lets the next word decide which arguments are read and
 * range-checked. The first bad line throws, so a caller gets the whole timeline or nothing. Key
 * names are only checked for being there; InputTimelinePlayer's constructor refuses unknown ones.
 */
#include "engine/timeline/InputTimeline.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/Quote.h"
#include "engine/core/ReadFile.h"

namespace pa {

namespace {

// Takes a whole word and requires strtod to use all of it, so "1.5x" fails instead of reading as
// 1.5. The finite check matters because strtod accepts "nan", and a NaN would pass callers' tests
// such as `e.time < 0`.
bool ReadNumber(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out);
}

}  // namespace

std::vector<InputEvent> ParseInputTimeline(const std::string& text, const std::string& fileName) {
    std::vector<InputEvent> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    double last = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so errors and InputEvent::line give
        // the line's number in the file.
        ++number;
        auto fail = [&](const std::string& why) {
            throw InputTimelineError(fileName + ":" + std::to_string(number) + ": " + why);
        };
        // A comment runs from a '#' that starts a word to the end of the line.
        for (size_t hash = line.find('#'); hash != std::string::npos; hash = line.find('#', hash + 1)) {
            if (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t') {
                line.resize(hash);
                break;
            }
        }
        // The '\r' is there for files with CRLF line ends, where getline leaves it on the line.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream in(line);
        InputEvent e;
        e.line = number;
        if (!ReadNumber(in, e.time) || e.time < 0 || e.time > 1e7)
            fail("expected a time in seconds at the start of the line");
        // Equal times pass: a recording stamps everything in one frame with the same time. The
        // order matters because InputTimelinePlayer::QueueDue stops at the first event that isn't
        // due yet.
        if (e.time < last) fail("times must not go backwards");
        last = e.time;
        // A word missing from the line leaves its string empty, which matches no choice below and
        // so ends in fail, which throws.
        std::string device, action;
        in >> device;
        if (device == "key") {
            in >> action >> e.key;
            if (action == "down") e.kind = InputEvent::Kind::KeyDown;
            else if (action == "up") e.kind = InputEvent::Kind::KeyUp;
            else if (action == "tap") e.kind = InputEvent::Kind::KeyTap;
            else fail("expected \"key down|up|tap NAME\"");
            if (e.key.empty()) fail("expected a key name");
        } else if (device == "pointer" || device == "joystick" || device == "screen") {
            double x = 0, y = 0;
            if (device == "pointer") {
                in >> action;
                if (action == "down") e.kind = InputEvent::Kind::PointerDown;
                else if (action == "move") e.kind = InputEvent::Kind::PointerMove;
                else if (action == "up") e.kind = InputEvent::Kind::PointerUp;
                else if (action == "hover") e.kind = InputEvent::Kind::PointerHover;
                else fail("expected \"pointer down|move|up|hover X Y\"");
            } else {
                e.kind = device == "joystick" ? InputEvent::Kind::Joystick : InputEvent::Kind::Screen;
            }
            if (!ReadNumber(in, x) || !ReadNumber(in, y)) fail("expected two numbers X Y");
            if (device == "joystick" && (std::abs(x) > 1 || std::abs(y) > 1))
                fail("joystick axes lie between -1 and 1");
            if (device == "pointer" && (std::abs(x) > 1e5 || std::abs(y) > 1e5))
                fail("pointer position out of range");
            if (device == "screen" && (x < 1 || y < 1 || x > 1e5 || y > 1e5))
                fail("a screen size is two numbers of pixels from 1 to 100000");
            e.x = static_cast<float>(x);
            e.y = static_cast<float>(y);
            std::string id;
            // Reads the word now in `id`, so each call must follow a successful read into it. The
            // range test is written as a negation so that a NaN is refused too.
            auto screenValue = [&](const std::string& what, double low, double high, const char* range) {
                char* end = nullptr;
                const double value = std::strtod(id.c_str(), &end);
                if (end != id.c_str() + id.size() || !(value >= low && value <= high))
                    fail("a screen's " + what + " lies between " + range + ", got " + Quote(id));
                return static_cast<float>(value);
            };
            // The device is tested before the read, so for a joystick the next word stays in the
            // stream for the device check further down. A screen line without these words keeps
            // the defaults, scale 1 and touch 0.
            if (device == "screen" && in >> id) {
                e.scale = screenValue("point scale", 0.25, 8, "0.25 and 8");
                if (in >> id) e.touch = screenValue("touch density (pixels per millimetre)", 0, 100, "0 and 100");
            } else if (device == "pointer" && in >> id) {
                int value = -1;
                auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
                // "1x" stops short of the word's end, a number too large for an int sets ec, and
                // "-1" parses but is below 0; all three are refused.
                if (ec != std::errc() || end != id.data() + id.size() || value < 0 || value > 64)
                    fail("a pointer id is a whole number from 0 to 64, got " + Quote(id));
                e.pointer = value;
            }
        } else if (device == "frame") {
            double dt = 0;
            if (!ReadNumber(in, dt) || dt < 0 || dt > 0.25) fail("expected a frame time from 0 to 0.25 seconds");
            e.kind = InputEvent::Kind::Frame;
            e.x = static_cast<float>(dt);
        } else if (device == "browser") {
            e.kind = InputEvent::Kind::Browser;
        } else if (device == "release") {
            in >> action;
            if (action != "all") fail("expected \"release all\"");
            e.kind = InputEvent::Kind::ReleaseAll;
        } else if (device == "focus") {
            in >> action;
            if (action == "lost") e.kind = InputEvent::Kind::FocusLost;
            else if (action == "gained") e.kind = InputEvent::Kind::FocusGained;
            else fail("expected \"focus lost|gained\"");
        } else {
            fail("expected \"key\", \"pointer\", \"joystick\", \"release\", \"focus\", \"screen\", "
                 "\"frame\" or \"browser\" after the time");
        }
        std::string extra;
        // A key or the stick may name the device it came from (a gamepad's buttons are keys).
        if (in >> extra && (device == "key" || device == "joystick")) {
            if (extra == "keyboard") e.device = InputDevice::Keyboard;
            else if (extra == "gamepad") e.device = InputDevice::Gamepad;
            else if (extra == "touch") e.device = InputDevice::Touch;
            // After "key down a gamepad" the device is set and the next read finds nothing. That
            // failed read leaves "gamepad" in `extra`, so it has to be cleared or the check below
            // would refuse a good line. An unknown word sets no device and stays there to be
            // reported.
            if (e.device && !(in >> extra)) extra.clear();
        }
        if (!extra.empty()) fail("unexpected " + Quote(extra) + " at the end of the line");
        events.push_back(std::move(e));
    }
    return events;
}

std::vector<InputEvent> LoadInputTimeline(const std::string& path) {
    // Only a regular file, and only up to a size: a folder would read as an empty timeline and
    // let the run go on without the input it was given, and a device such as /dev/zero would
    // be read without end.
    std::string text;
    // ReadFile returns a description of what went wrong, empty on success. Shifting the byte limit
    // right by 20 gives it in MB, 64.
    if (std::string problem = ReadFile(path, text, MaxInputTimelineBytes); !problem.empty())
        throw InputTimelineError("cannot read the input timeline " + Quote(path, 200) + ": " + problem +
                                 " (a timeline is a regular file of at most " +
                                 std::to_string(MaxInputTimelineBytes >> 20) + " MB)");
    return ParseInputTimeline(text, path);
}

}  // namespace pa
