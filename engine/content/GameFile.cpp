/*
 * Finds the scene the game opens with by reading game.json and checking it in stages: presence,
 * object shape, unknown keys, value type, then the name itself. The name check returns its
 * complaint as text, and the start scene reader turns that into a ContentError with the file and
 * JSON path.
 */
#include "engine/content/GameFile.h"

#include "engine/content/JsonFile.h"
#include "engine/core/FieldContext.h"
#include "engine/core/Quote.h"

namespace pa {

std::string SceneNameProblem(const AssetFolder& folder, const std::string& name) {
    if (name.empty()) return "expected a scene name, got an empty one";
    // Comes before the lookup, so "a/b" is refused even if scenes/a/b.json exists.
    if (name.find('/') != std::string::npos || name == "." || name == "..")
        return "expected a scene name, and names cannot hold '/': got " + Quote(name);
    if (!folder.Locate("scenes/" + name + ".json"))
        return "no scene named " + Quote(name) + " in scenes/";
    return {};
}

std::string ReadStartScene(const AssetFolder& folder) {
    const std::string file = "game.json";
    AssetFolder::Lookup found = folder.Locate(file);
    if (!found) throw ContentError(file, "", found.problem + "; it names the start scene");
    nlohmann::json game = ReadJsonFile(found.file, file);
    if (!game.is_object()) throw ContentError(file, "", "expected {\"startScene\": \"scene name\"}");
    // Checked before the missing-key test, so a misspelt "startscene" is reported as unknown
    // rather than as an absent startScene.
    for (auto it = game.begin(); it != game.end(); ++it)
        if (it.key() != "startScene")
            throw ContentError(file, it.key(), "unknown key " + Quote(it.key()) + " (expected: startScene)");
    if (!game.contains("startScene") || !game["startScene"].is_string())
        throw ContentError(file, "startScene", "expected the name of a scene in scenes/");
    std::string scene = game["startScene"].get<std::string>();
    if (std::string problem = SceneNameProblem(folder, scene); !problem.empty())
        throw ContentError(file, "startScene", problem);
    return scene;
}

}  // namespace pa
