/*
 * Returns null for every path, so callers must handle having none.
 */
#include "engine/platform/RecordingDownload.h"

namespace pa {

std::unique_ptr<RecordingDownload> MakeRecordingDownload(const std::string&) { return nullptr; }

}  // namespace pa
