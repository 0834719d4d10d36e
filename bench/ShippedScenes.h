#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace pa::bench {

// The names of the shipped scenes (assets/scenes/NAME.json), sorted, for benchmarks registered
// one per scene.
inline std::vector<std::string> ShippedSceneNames() {
    std::vector<std::string> scenes;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PA_SOURCE_ASSETS) / "scenes", ec))
        if (entry.path().extension() == ".json") scenes.push_back(entry.path().stem().string());
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

}  // namespace pa::bench
