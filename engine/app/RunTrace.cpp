/*
 * Opens a run's trace as a stream the caller owns, where null means that no trace is kept.
 */
#include "engine/app/RunTrace.h"

#include <fstream>
#include <stdexcept>

namespace pa {

std::unique_ptr<std::ostream> OpenTraceFile(const std::string& path) {
    if (path.empty()) return nullptr;
    // Truncating discards whatever the file held before.
    auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) throw std::runtime_error("cannot write the trace \"" + path + "\"");
    return file;
}

}  // namespace pa
