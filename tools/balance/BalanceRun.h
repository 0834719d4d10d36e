#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/balance/LevelList.h"
#include "tools/balance/LevelStats.h"

namespace pa::balance {

struct BalanceSettings {
    std::string binary;
    std::string assets;
    int runs = 10;
    double seconds = 240;
    int jobs = 1;
    std::filesystem::path scratchRoot;
};

// Told of each failed run as it happens, and of each level once all its runs are in; called
// from one thread at a time.
struct BalanceProgress {
    std::function<void(const LevelEntry&, int seed, bool newPlayer, const std::string& error)> runFailed;
    std::function<void(const LevelStats&)> levelDone;
};

// Plays every level `settings.runs` times with seeds 1..runs, and as many again as a new player
// (--new-player), `settings.jobs` games at once, and returns each level's figures in the order
// of `levels`.
std::vector<LevelStats> PlayAll(const std::vector<LevelEntry>& levels, const BalanceSettings& settings,
                                const BalanceProgress& progress = {});

}  // namespace pa::balance
