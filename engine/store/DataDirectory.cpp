/*
 * Picks the save folder from two environment values, trying XDG_DATA_HOME before HOME, and only
 * builds the path without creating it.
 */
#include "engine/store/DataDirectory.h"

#include <cstdlib>
#include <string>

#include "engine/store/StoreError.h"

namespace pa {

namespace {
constexpr const char* GameFolder = "pocket-arena";
}

std::filesystem::path DefaultDataDirectory(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && *xdgDataHome) {
        std::filesystem::path base(xdgDataHome);
        // A relative path falls through to HOME, so the result does not depend on the working
        // directory.
        if (base.is_absolute()) return base / GameFolder;
    }
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / GameFolder;
    throw StoreError(
        "cannot find a folder for saved progress: neither XDG_DATA_HOME nor HOME is set "
        "(give one with --data-dir)");
}

std::filesystem::path DefaultDataDirectory() {
    return DefaultDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace pa
