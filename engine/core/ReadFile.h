#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace pa {

inline constexpr std::uint64_t NoFileSizeLimit = std::numeric_limits<std::uint64_t>::max();
// The largest content file (a scene, a template, an animation controller, layers.json,
// game.json) the game reads: far over any real one (the largest is about 130 KB), far under what
// would take the memory of a phone.
inline constexpr std::uint64_t MaxContentFileBytes = 16u << 20;
// The largest sound or picture file, read whole before it is decoded.
inline constexpr std::uint64_t MaxMediaFileBytes = 64u << 20;

// Reads a whole regular file with one sized read: the file's size is taken from the open file,
// so a device, a pipe or a folder cannot pass for a file and be read without end. Returns why
// the file could not be read ("not found", "a folder, not a file", "not a regular file",
// "larger than N bytes", or the system's reason), or an empty string when `out` holds it.
std::string ReadFile(const std::filesystem::path& file, std::string& out,
                     std::uint64_t maxBytes = NoFileSizeLimit);
std::string ReadFile(const std::filesystem::path& file, std::vector<std::uint8_t>& out,
                     std::uint64_t maxBytes = NoFileSizeLimit);

}  // namespace pa
