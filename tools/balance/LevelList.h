#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/balance/BalanceOptions.h"

namespace pa::balance {

// One level as a level scene plays it: the scene, the progress prefix its selector keeps the
// current level under, the stored number that makes it play this level, and the title the
// level shows when it starts.
struct LevelEntry {
    std::string scene;
    std::string prefix;
    int number = 0;
    std::string name;
};

// The scenes whose levels are balanced: both campaigns, free play and the duel.
const std::vector<std::string>& LevelScenes();

// Every level of `scenes`, read from the LevelSelector of each scene file under `assets` and
// from the objective on each level template's root. Throws std::runtime_error naming the file
// when a scene or template is missing, is not JSON or has no selector.
std::vector<LevelEntry> ReadLevels(const std::filesystem::path& assets,
                                   const std::vector<std::string>& scenes = LevelScenes());

// The levels that `only` picks (all of them when it is empty), in their original order. Throws
// UsageError for a scene with no levels listed or a level number the scene does not have.
std::vector<LevelEntry> PickLevels(const std::vector<LevelEntry>& levels, const std::vector<LevelFilter>& only);

}  // namespace pa::balance
