/*
 * Lays samples out as a WAV byte image in memory, and stores a byte image on disk only where it
 * differs from what is there. The Put helpers only append, so the order of calls in EncodeWav is
 * the file layout.
 */
#include "WavFile.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace synth {

namespace {
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Copies exactly four characters and no terminator, which is why the "fmt " tag needs its space.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int rate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    // The 44 header bytes are 12 for RIFF and WAVE, 24 for the fmt chunk and 8 for the data tag
    // and size.
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Leaves out the RIFF tag and this field itself, 8 bytes: 100 samples give 36 + 200 = 236.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // integer PCM
    PutU16(out, 1);  // mono
    PutU32(out, static_cast<std::uint32_t>(rate));
    PutU32(out, static_cast<std::uint32_t>(rate * 2));
    PutU16(out, 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::int16_t s : samples) PutU16(out, static_cast<std::uint16_t>(s));  // little-endian on any host
    return out;
}

bool WriteIfChanged(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    {
        // A missing file fails to open and goes on to the write.
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == bytes) return false;
        }
    }
    std::filesystem::create_directories(file.parent_path());
    // Kept beside the target because a rename cannot cross file systems; the process id separates
    // concurrent builds.
    const std::filesystem::path temp = file.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, file);
    return true;
}

}  // namespace synth
