/*
 * Turns a trace path into an open output file, or null without one.
 */
#include "engine/app/RunTrace.h"

namespace pa {

std::unique_ptr<ReplacingFile> OpenTraceFile(const std::string& path) {
    if (path.empty()) return nullptr;
    return std::make_unique<ReplacingFile>(path, "trace");
}

}  // namespace pa
