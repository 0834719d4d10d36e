#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.h"
#include "engine/core/ReadFile.h"

namespace pa {

// Reads and parses one content file, in time in proportion to its size. Throws ContentError
// naming `assetPath`: an unreadable file or one over MaxContentFileBytes, malformed JSON (with
// the byte position of the fault), or nesting beyond MaxJsonDepth.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& assetPath);

}  // namespace pa
