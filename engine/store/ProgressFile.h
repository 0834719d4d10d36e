#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pa {

// Why a progress file was refused, in words for the player: damaged, not a progress file, or
// from a newer version of the game.
class ProgressFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A player's progress as a small text file to take to another device or browser: every key of
// the store and its value, with the format's version and a check over the values, so that a
// file cut short or changed by hand is refused instead of half-applied.
//
//   {"pocketArenaProgress":1,"values":{"settings-music-volume":70,...},"check":"1c291ca3"}
struct ProgressFile {
    static constexpr int Version = 1;
    // Larger than any store the game writes by far; a bigger file is not ours.
    static constexpr size_t MaxBytes = 1 << 20;

    static std::string Write(const std::map<std::string, int>& values);
    // The values of a file Write made (by this or an older version). Throws ProgressFileError.
    static std::map<std::string, int> Read(std::string_view text);
};

}  // namespace pa
