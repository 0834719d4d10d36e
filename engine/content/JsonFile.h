#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace pa {

// Deeper nesting than any real content needs; the limit keeps recursive walks of a hostile
// file from exhausting the stack.
inline constexpr int MaxJsonDepth = 256;

// Reads and parses one content file. Throws ContentError naming `assetPath`: an unreadable
// file, malformed JSON (with the byte position of the fault), or nesting beyond MaxJsonDepth.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& assetPath);

}  // namespace pa
