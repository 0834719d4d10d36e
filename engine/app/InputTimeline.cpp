/*
 * Turns a scripted input file into a list of events in file order, with times that never decrease.
 * Loading reads the file under a size cap and hands the text to the parser, which works line by
 * line: it cuts the comment, skips blanks, reads the time, then the device and its arguments, and
 * refuses leftovers. The first bad line throws, so a caller gets the whole timeline or nothing.
 * Key names are only checked for being present here; InputTimelinePlayer checks that they are
 * known.
 */
#include "engine/app/InputTimeline.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/Quote.h"
#include "engine/core/ReadFile.h"

namespace pa {

namespace {

// The whole word must be consumed, so "1.5x" fails instead of reading as 1.5. strtod accepts "nan"
// and "inf" and turns "1e999" into infinity; the isfinite test refuses them.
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
        // Counted before blank lines are skipped, so the number in an error is the line's place in
        // the file.
        ++number;
        // Throws on every call, so the code after a failed check can rely on the check having
        // passed.
        auto fail = [&](const std::string& why) {
            throw InputTimelineError(fileName + ":" + std::to_string(number) + ": " + why);
        };
        // A comment runs from a '#' that starts a word to the end of the line.
        for (size_t hash = line.find('#'); hash != std::string::npos; hash = line.find('#', hash + 1)) {
            // A '#' inside a word stays and the search goes on: "1 key tap a#b # note" is cut at
            // the second '#'.
            if (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t') {
                line.resize(hash);
                break;
            }
        }
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream in(line);
        InputEvent e;
        e.line = number;
        if (!ReadNumber(in, e.time) || e.time < 0 || e.time > 1e7)
            fail("expected a time in seconds at the start of the line");
        // Equal times pass, so several events can share one moment and keep their file order.
        if (e.time < last) fail("times must not go backwards");
        last = e.time;
        std::string device, action;
        in >> device;
        if (device == "key") {
            in >> action >> e.key;
            if (action == "down") e.kind = InputEvent::Kind::KeyDown;
            else if (action == "up") e.kind = InputEvent::Kind::KeyUp;
            else if (action == "tap") e.kind = InputEvent::Kind::KeyTap;
            else fail("expected \"key down|up|tap NAME\"");
            if (e.key.empty()) fail("expected a key name");
        } else if (device == "pointer" || device == "joystick") {
            double x = 0, y = 0;
            if (device == "pointer") {
                in >> action;
                if (action == "down") e.kind = InputEvent::Kind::PointerDown;
                else if (action == "move") e.kind = InputEvent::Kind::PointerMove;
                else if (action == "up") e.kind = InputEvent::Kind::PointerUp;
                else fail("expected \"pointer down|move|up X Y\"");
            } else {
                e.kind = InputEvent::Kind::Joystick;
            }
            // The ranges below are tested on the doubles, before the values are narrowed to float.
            if (!ReadNumber(in, x) || !ReadNumber(in, y)) fail("expected two numbers X Y");
            if (device == "joystick" && (std::abs(x) > 1 || std::abs(y) > 1))
                fail("joystick axes lie between -1 and 1");
            if (device == "pointer" && (std::abs(x) > 1e5 || std::abs(y) > 1e5))
                fail("pointer position out of range");
            e.x = static_cast<float>(x);
            e.y = static_cast<float>(y);
        } else {
            fail("expected \"key\", \"pointer\" or \"joystick\" after the time");
        }
        std::string extra;
        if (in >> extra) fail("unexpected " + Quote(extra) + " at the end of the line");
        events.push_back(std::move(e));
    }
    return events;
}

std::vector<InputEvent> LoadInputTimeline(const std::string& path) {
    // Only a regular file, and only up to a size: a folder would read as an empty timeline and
    // let the run go on without the input it was given, and a device such as /dev/zero would
    // be read without end.
    std::string text;
    if (std::string problem = ReadFile(path, text, MaxInputTimelineBytes); !problem.empty())
        throw InputTimelineError("cannot read the input timeline " + Quote(path, 200) + ": " + problem +
                                 " (a timeline is a regular file of at most " +
                                 std::to_string(MaxInputTimelineBytes >> 20) + " MB)");
    return ParseInputTimeline(text, path);
}

}  // namespace pa
