#pragma once

#include <string_view>

namespace pa {

// Deeper nesting than any real content needs; the limit keeps recursive walks of a hostile
// file from exhausting the stack.
inline constexpr int MaxJsonDepth = 256;

// Whether the JSON text nests arrays and objects deeper than `limit`, found in one pass over the
// bytes (brackets inside strings do not count). Checked before parsing: the parser's own hook
// for this costs time in proportion to the size of every container it closes, which made a
// large scene load in quadratic time.
bool NestedDeeperThan(std::string_view text, int limit);

}  // namespace pa
