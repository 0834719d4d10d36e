#pragma once

#include <memory>
#include <string>

#include "engine/core/ReplacingFile.h"

namespace pa {

// The file --trace writes to, beside its place until the run commits it; none for an empty
// path. Throws std::runtime_error when it cannot be written.
std::unique_ptr<ReplacingFile> OpenTraceFile(const std::string& path);

}  // namespace pa
