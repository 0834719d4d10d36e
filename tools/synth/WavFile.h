#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace synth {

// A 16-bit PCM mono RIFF/WAVE file.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int rate);

// Writes `bytes` to `file` unless it already holds exactly them. The write goes through a
// temporary file and a rename, so a reader (or a second build) never sees half a file.
// Returns whether the file was written.
bool WriteIfChanged(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

}  // namespace synth
