#pragma once

#include <string>

#include "engine/content/AssetFolder.h"

namespace pa {

// The start scene that `game.json` names ({"startScene": "main-menu"}), checked to exist in
// scenes/. Throws ContentError naming game.json and the JSON path of the fault.
std::string ReadStartScene(const AssetFolder& folder);

// Why `name` names no scene of `folder` (scenes/NAME.json); empty when it does.
std::string SceneNameProblem(const AssetFolder& folder, const std::string& name);

}  // namespace pa
