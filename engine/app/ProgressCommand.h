#pragma once

#include <filesystem>

namespace pa {

struct RunOptions;

// --export-progress FILE and --import-progress FILE: the store of --data-dir (or the default
// data folder) written to a progress file, or replaced by one. Returns 0 when done, 1 when the
// file was refused or could not be read or written (the reason on stderr; an import refused
// leaves the store as it was, an export that failed leaves FILE as it was).
int ProgressCommand(const RunOptions& options, const std::filesystem::path& assetRoot);

}  // namespace pa
