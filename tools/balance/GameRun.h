#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/balance/LevelList.h"
#include "tools/balance/RunSummary.h"

namespace pa::balance {

struct RunRequest {
    std::string binary;
    std::string assets;  // passed on as --assets when not empty
    LevelEntry level;
    int seed = 1;
    double seconds = 240;
    std::filesystem::path scratchRoot;  // each run gets its own data folder under it
    std::filesystem::path trace;        // passed on as --trace when not empty
    bool newPlayer = false;             // --new-player instead of --autoplay
};

// A run's summary, or why there is none (the game failed, printed no summary, or did not play
// the level it was asked for).
struct RunResult {
    std::optional<RunSummary> summary;
    std::string error;
};

// Plays one level once: a fresh data folder whose store holds the level as the scene's current
// level, then the game with --headless --autoplay (or --new-player) on it, spawned without a shell. The folder is
// removed afterwards. Safe to call from several threads at once.
RunResult PlayOnce(const RunRequest& request);

}  // namespace pa::balance
