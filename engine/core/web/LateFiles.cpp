#include "engine/core/LateFiles.h"

namespace pa {

// The folder cmake/WebProgram.cmake leaves out of the data package.
bool ArrivesLater(std::string_view assetPath) { return assetPath.rfind("audio/music/", 0) == 0; }

}  // namespace pa
