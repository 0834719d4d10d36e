/*
 * Translates keys to their text names and back through one table indexed by the enum's value.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace pa {

namespace {

// Entry i names the key whose value is i, so a new key goes at the same place in both lists. An
// entry short would still compile and leave a null pointer at the end.
const std::array<const char*, KeyCount>& Names() {
    static const std::array<const char*, KeyCount> names = {
        "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q",
        "r", "s", "t", "u", "v", "w", "x", "y", "z",
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
        "space", "escape", "return", "tab", "backspace",
        "left", "right", "up", "down",
        "lshift", "rshift", "lctrl", "rctrl", "lalt",
        "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
    return names;
}

}  // namespace

const char* KeyName(Key key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < KeyCount ? Names()[static_cast<size_t>(i)] : "unknown";
}

std::optional<Key> KeyFromName(std::string_view name) {
    std::string lower(name);
    // Lower-casing lets "Escape" match "escape"; the unsigned cast is needed because tolower is
    // undefined for negative chars.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int i = 0; i < KeyCount; ++i)
        if (lower == Names()[static_cast<size_t>(i)]) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace pa
