#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/FieldContext.h"

namespace pa {

// Loads every content file under an asset root (game.json, layers.json, scenes/*.json,
// templates/**/*.json) and returns each problem found: the first of each file, once. Empty
// when all content is sound.
std::vector<ContentError> CheckContent(const std::filesystem::path& assetRoot);

}  // namespace pa
