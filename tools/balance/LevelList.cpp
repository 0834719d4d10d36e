/*
 * Builds the list of levels from the game's own asset files and narrows it to what the user asked
 * for. ReadLevels goes from scene file to selector to level templates, and a level's number is its
 * position in the selector's list. PickLevels then works on that list alone, without touching
 * files. Broken assets raise std::runtime_error, while a filter that matches nothing raises
 * UsageError, so the caller can tell the two apart.
 */
#include "tools/balance/LevelList.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace pa::balance {

namespace fs = std::filesystem;

// Serves both as the default for ReadLevels and as the list of known scenes in the PickLevels
// error.
const std::vector<std::string>& LevelScenes() {
    static const std::vector<std::string> scenes{"campaign-shore", "campaign-ridge", "level", "duel"};
    return scenes;
}

namespace {

// Parse errors are rethrown with the file's name, which the JSON library's message lacks.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

// The first match in file order wins, and only the scene's top-level objects are searched. The
// pointer leads into `scene`, so the caller has to keep that document alive while using it.
const nlohmann::json* FindSelector(const nlohmann::json& scene) {
    if (!scene.contains("objects") || !scene["objects"].is_array()) return nullptr;
    for (const auto& object : scene["objects"]) {
        if (!object.contains("components") || !object["components"].is_array()) continue;
        for (const auto& component : object["components"])
            if (component.is_object() && component.value("type", "") == "LevelSelector") return &component;
    }
    return nullptr;
}

// The title the director puts up: the levelName of the objective on the template's root, the
// first root component that has one (the selector takes the first objective there too).
std::string LevelName(const fs::path& file) {
    const nlohmann::json level = ReadJson(file);
    if (level.contains("components") && level["components"].is_array())
        for (const auto& component : level["components"])
            if (component.is_object() && component.contains("levelName") && component["levelName"].is_string())
                return component["levelName"].get<std::string>();
    throw std::runtime_error(file.string() + ": the level's root has no objective with a levelName");
}

}  // namespace

std::vector<LevelEntry> ReadLevels(const fs::path& assets, const std::vector<std::string>& scenes) {
    std::vector<LevelEntry> levels;
    for (const std::string& scene : scenes) {
        const fs::path file = assets / "scenes" / (scene + ".json");
        const nlohmann::json sceneJson = ReadJson(file);
        const nlohmann::json* selector = FindSelector(sceneJson);
        if (!selector) throw std::runtime_error(file.string() + ": the scene has no LevelSelector");
        // A missing list becomes an empty array and so fails the same check as an empty one.
        // value() returns a temporary, which the const reference keeps alive to the end of this
        // scene's pass.
        const nlohmann::json& templates = selector->value("levelObjects", nlohmann::json::array());
        if (!templates.is_array() || templates.empty())
            throw std::runtime_error(file.string() + ": the LevelSelector lists no levelObjects");
        const std::string prefix = selector->value("prefix", "");
        int number = 0;
        for (const auto& path : templates) {
            // Asset paths stay inside the asset folder, as the game's loader has them.
            const fs::path relative = path.is_string() ? fs::path(path.get<std::string>()) : fs::path();
            // Compared part by part, so "a/../b" is refused while a file called "a..b" passes. An
            // absolute path has to be stopped before the join below, because joining it would
            // discard `assets`.
            if (relative.empty() || relative.is_absolute() ||
                std::find(relative.begin(), relative.end(), "..") != relative.end())
                throw std::runtime_error(file.string() + ": levelObjects entry " + path.dump() +
                                         " is not a path inside the asset folder");
            // Numbers start at 0 in each scene and have no gaps, since a template that cannot be
            // read or named throws instead of being skipped.
            levels.push_back({scene, prefix, number++, LevelName(assets / relative)});
        }
    }
    return levels;
}

std::vector<LevelEntry> PickLevels(const std::vector<LevelEntry>& levels, const std::vector<LevelFilter>& only) {
    if (only.empty()) return levels;
    // A filter without a level number stands for its whole scene.
    auto picks = [](const LevelFilter& f, const LevelEntry& l) { return f.scene == l.scene && (!f.level || l.number == *f.level); };
    // Checks every filter before picking, so one mistyped filter is reported even when others
    // match.
    for (const LevelFilter& filter : only) {
        if (std::any_of(levels.begin(), levels.end(), [&](const LevelEntry& l) { return picks(filter, l); })) continue;
        if (std::none_of(levels.begin(), levels.end(), [&](const LevelEntry& l) { return l.scene == filter.scene; })) {
            std::string known;
            for (const std::string& s : LevelScenes()) known += (known.empty() ? "" : ", ") + s;
            throw UsageError("--only: no level scene named \"" + filter.scene + "\" (the level scenes: " + known + ")");
        }
        // The level is set here: the scene has levels, and a filter without a number would have
        // matched them.
        throw UsageError("--only: " + filter.scene + " has no level " + std::to_string(*filter.level));
    }
    std::vector<LevelEntry> picked;
    // Walking the levels rather than the filters keeps their order and takes each one once, even
    // when "duel" and "duel:0" both pick it.
    for (const LevelEntry& l : levels)
        if (std::any_of(only.begin(), only.end(), [&](const LevelFilter& f) { return picks(f, l); })) picked.push_back(l);
    return picked;
}

}  // namespace pa::balance
