#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace pa::test {

// A scene file of the shipped assets, as JSON (assets/scenes/NAME.json).
inline nlohmann::json ReadShippedScene(const std::string& name) {
    std::ifstream in(std::filesystem::path(PA_SOURCE_ASSETS) / "scenes" / (name + ".json"));
    if (!in) throw std::runtime_error("no shipped scene " + name);
    return nlohmann::json::parse(in);
}

// The LevelSelector component of a level scene's JSON: its levels, their music and its prefix.
template <class Json>
Json& LevelSelectorOf(Json& scene) {
    for (auto& object : scene.at("objects")) {
        if (!object.contains("components")) continue;
        for (auto& component : object.at("components"))
            if (component.value("type", "") == "LevelSelector") return component;
    }
    throw std::runtime_error("the scene has no LevelSelector");
}

}  // namespace pa::test
