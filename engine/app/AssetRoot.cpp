/*
 * Tries the possible asset folders in turn and returns the first that is a directory. A folder
 * that was asked for is used or refused with an error, never silently replaced by a later choice.
 */
#include "engine/app/AssetRoot.h"

#include <stdexcept>
#include <system_error>

namespace pa {

std::filesystem::path ResolveAssetRoot(const std::string& requested, const char* argv0) {
    namespace fs = std::filesystem;
    // The error_code overloads keep the filesystem calls from throwing their own errors.
    std::error_code ec;
    if (!requested.empty()) {
        fs::path p = fs::absolute(requested, ec);
        if (!ec && fs::exists(p, ec) && !fs::is_directory(p, ec))
            throw std::runtime_error("the asset folder \"" + requested + "\" is not a folder");
        if (ec || !fs::is_directory(p, ec))
            throw std::runtime_error("the asset folder \"" + requested + "\" does not exist");
        return fs::weakly_canonical(p, ec);
    }
    // Where this link cannot be read, argv0 stands in for the program's path.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    if (!exe.empty()) {
        fs::path installed = exe.parent_path() / ".." / "share" / "pocket-arena" / "assets";
        if (fs::is_directory(installed, ec)) return fs::weakly_canonical(installed, ec);
    }
    fs::path source = PA_SOURCE_ASSETS;
    if (fs::is_directory(source, ec)) return source;
    throw std::runtime_error("no asset folder found; pass --assets DIR");
}

}  // namespace pa
