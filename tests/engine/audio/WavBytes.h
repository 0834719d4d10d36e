/*
 * Builds little-endian WAV images in memory for audio tests and saves them to disk. WavBytes puts
 * a 44-byte header before sample bytes that are already encoded, Pcm16 can produce those bytes
 * from 16-bit samples, and WriteFile stores the finished vector.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pa::test {

// A RIFF/WAVE file in memory: `format` 1 is integer PCM, 3 is IEEE float.
inline std::vector<std::uint8_t> WavBytes(int format, int channels, int rate, int bits,
                                          const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    auto put = [&](const void* p, size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    auto u32 = [&](std::uint32_t v) { put(&v, 4); };  // the test machines are little-endian
    auto u16 = [&](std::uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36, so 4 data bytes give 40.
    u32(static_cast<std::uint32_t>(36 + data.size()));
    put("WAVEfmt ", 8);
    u32(16);
    u16(static_cast<std::uint16_t>(format));
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second: 44100 Hz, 2 channels and 16 bits give 176400. The next field is the size
    // of one frame, here 4.
    u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    put("data", 4);
    u32(static_cast<std::uint32_t>(data.size()));
    put(data.data(), data.size());
    return out;
}

inline std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> out(samples.size() * 2);
    std::memcpy(out.data(), samples.data(), out.size());
    return out;
}

inline void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so a reader may open the file at
    // once.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

}  // namespace pa::test
