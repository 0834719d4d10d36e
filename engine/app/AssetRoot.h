#pragma once

#include <filesystem>
#include <string>

namespace pa {

// The asset folder to use: the one given on the command line, else the installed one beside
// the program (../share/pocket-arena/assets), else the source tree's. Throws
// std::runtime_error when the chosen folder does not exist.
std::filesystem::path ResolveAssetRoot(const std::string& requested, const char* argv0);

}  // namespace pa
