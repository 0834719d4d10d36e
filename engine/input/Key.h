#pragma once

#include <optional>
#include <string_view>

namespace pa {

// The keys the game and its tools know. Names (KeyName / KeyFromName) are the lower-case words
// used by input timelines and content: "a".."z", "0".."9", "space", "escape", "return", "tab",
// "backspace", "left", "right", "up", "down", "lshift", "rshift", "lctrl", "rctrl", "lalt",
// "f1".."f12".
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Escape, Return, Tab, Backspace,
    Left, Right, Up, Down,
    LShift, RShift, LCtrl, RCtrl, LAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

constexpr int KeyCount = static_cast<int>(Key::Count);

const char* KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace pa
