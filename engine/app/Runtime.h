#pragma once

#include "engine/app/RunOptions.h"

namespace pa {

// Runs the game as the command line asks: checks content, or plays a scene headless or in the
// window. Returns the process exit code (0 success, 1 runtime error, 2 bad command line).
int RunGame(const RunOptions& options, const char* argv0);

}  // namespace pa
