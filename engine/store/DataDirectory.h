#pragma once

#include <filesystem>

namespace pa {

// Where the game keeps what it saves when no --data-dir is given: $XDG_DATA_HOME/pocket-arena,
// or ~/.local/share/pocket-arena. Throws StoreError when the environment names no home at all.
std::filesystem::path DefaultDataDirectory();

// The same rule on given values (either may be null), for callers that have their own
// environment. A relative or empty XDG_DATA_HOME is ignored, as the XDG rules ask.
std::filesystem::path DefaultDataDirectory(const char* xdgDataHome, const char* home);

}  // namespace pa
