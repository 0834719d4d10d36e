/*
 * Turns WAV and Ogg files into clips, putting off the decoding where the file can be described
 * first. Load finds the rate, channel count and length, then gives the clip a decoder that reads
 * the file again at first use; an Ogg clip also gets a streamer. A WAV that ReadWavHeader declines
 * is decoded at once through Decode, the same function the deferred decoder calls later. Because
 * of that second read, the file has to stay readable after loading.
 */
#include "engine/audio/AudioClipLoader.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/core/AssetLoaders.h"
#include "engine/core/FieldContext.h"
#include "engine/core/Quote.h"
#include "engine/core/ReadFile.h"

namespace pa {

namespace {

std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The id of the first chunk of a RIFF WAVE file whose length runs past the end of the file;
// empty when none does (or the bytes are no RIFF file, which SDL then says). SDL allocates a
// chunk's whole length before it reads it, so that forty bytes naming a 4 GB chunk took 4 GB.
std::string ChunkPastTheEnd(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return {};
    // Offsets are 64-bit so that adding a chunk length near 4 GB cannot wrap, even where size_t
    // has 32 bits. In a 44-byte file with its data chunk at 36, a length of 8 just fits (36 + 8 +
    // 8 = 52 would not), so only a length of 0 passes there.
    for (std::uint64_t at = 12; at + 8 <= bytes.size();) {
        const std::uint8_t* p = bytes.data() + at + 4;
        const std::uint64_t length = static_cast<std::uint64_t>(p[0]) | static_cast<std::uint64_t>(p[1]) << 8 |
                                     static_cast<std::uint64_t>(p[2]) << 16 | static_cast<std::uint64_t>(p[3]) << 24;
        if (at + 8 + length > bytes.size()) return std::string(reinterpret_cast<const char*>(bytes.data() + at), 4);
        at += 8 + length + (length & 1);  // chunks are padded to an even size
    }
    return {};
}

std::shared_ptr<AudioClip> DecodeWav(const std::vector<std::uint8_t>& bytes, const std::string& assetPath) {
    // SDL_RWFromConstMem takes the size as an int, so a larger file has to be refused before the
    // cast.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw ContentError(assetPath, "", "sound file is too large");
    if (const std::string chunk = ChunkPastTheEnd(bytes); !chunk.empty())
        throw ContentError(assetPath, "", "not a readable WAV file: its " + Quote(chunk) + " chunk runs past the end of the file");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw ContentError(assetPath, "", std::string("cannot read sound: ") + SDL_GetError());
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw whether loading succeeds or fails, so it is not freed here. On
    // success the buffer is ours until SDL_FreeWAV.
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length))
        throw ContentError(assetPath, "", std::string("not a readable WAV file: ") + SDL_GetError());

    // Everything is kept as signed 16-bit at the file's own rate and channel count; the mixer
    // converts to the device's format when a clip is first played.
    SDL_AudioCVT cvt;
    // The result is negative when the format cannot be converted, 0 when the samples are already
    // signed 16-bit in native order, and 1 when SDL_ConvertAudio has to run.
    int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS,
                                  wav.channels, wav.freq);
    if (built < 0) {
        SDL_FreeWAV(buffer);
        throw ContentError(assetPath, "", std::string("unsupported WAV sample format: ") + SDL_GetError());
    }
    // SDL converts in place, so the buffer must hold the largest intermediate form. For 8-bit
    // samples len_mult is 2: 1000 bytes of input need 2000 here.
    std::vector<std::uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    if (length > 0) std::memcpy(work.data(), buffer, length);  // an empty data chunk has no buffer
    SDL_FreeWAV(buffer);
    size_t outBytes = length;
    if (built == 1) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) < 0)
            throw ContentError(assetPath, "", std::string("cannot convert WAV samples: ") + SDL_GetError());
        // The converted size differs from the input's: 4000 bytes of 32-bit float become 2000
        // bytes, which are 1000 samples.
        outBytes = static_cast<size_t>(cvt.len_cvt);
    }
    const size_t frameSamples = static_cast<size_t>(wav.channels);
    size_t count = outBytes / sizeof(std::int16_t);
    // In stereo, 7 samples are cut to 6, so that the count stays a multiple of the channels.
    count -= count % frameSamples;  // a torn last frame is dropped
    std::vector<std::int16_t> samples(count);
    if (count > 0) std::memcpy(samples.data(), work.data(), count * sizeof(std::int16_t));
    return AudioClip::FromSamples(assetPath, wav.freq, wav.channels, std::move(samples));
}

std::shared_ptr<AudioClip> DecodeOgg(const std::vector<std::uint8_t>& bytes, const std::string& assetPath) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw ContentError(assetPath, "", "sound file is too large");
    int channels = 0, rate = 0;
    short* output = nullptr;
    // The return value counts frames per channel and is negative on failure. The output is
    // allocated with malloc by stb_vorbis, so each path below releases it with std::free, which
    // accepts null.
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
    if (frames < 0 || !output || channels <= 0 || rate <= 0) {
        std::free(output);
        throw ContentError(assetPath, "", "not a readable Ogg Vorbis file");
    }
    std::vector<std::int16_t> samples(output, output + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(output);
    return AudioClip::FromSamples(assetPath, rate, channels, std::move(samples));
}

// What a WAV file's header says, read without its samples. Only plain PCM and float files
// whose data chunk is whole are described; anything else is left to SDL's reader at once.
struct WavHeader {
    int rate = 0;
    int channels = 0;
    std::uint64_t frames = 0;
};

std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Walks the chunks until it reaches the data chunk, reading the format on the way and no samples.
// An empty result is not an error: Load then decodes the whole file, and a real problem is
// reported from there.
std::optional<WavHeader> ReadWavHeader(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WavHeader header;
    int blockAlign = 0;
    bool format = false;
    std::uint64_t at = sizeof riff;
    unsigned char chunk[8];
    // Each pass seeks to an absolute offset, so it does not matter how much of the previous chunk
    // was read.
    while (at + sizeof chunk <= size && in.seekg(static_cast<std::streamoff>(at)) &&
           in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        const std::uint64_t length = Le32(chunk + 4);
        const std::uint64_t body = at + sizeof chunk;
        // A chunk that runs past the end is declined here; DecodeWav then names it in its error
        // through ChunkPastTheEnd.
        if (body + length > size) return std::nullopt;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            // The first 16 bytes hold every field used below. A longer format chunk is accepted,
            // and its remaining bytes are skipped with the chunk.
            if (length < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return std::nullopt;
            const int tag = Le16(fmt), bits = Le16(fmt + 14);
            header.channels = Le16(fmt + 2);
            header.rate = static_cast<int>(Le32(fmt + 4));
            blockAlign = Le16(fmt + 12);
            const bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floats = tag == 3 && bits == 32;
            // A rate too large for int turns negative in the cast and is declined here. The block
            // size must agree with the other fields, 2 channels * 16 bits / 8 = 4 for example,
            // which also keeps the division below away from zero.
            if (!(pcm || floats) || header.channels <= 0 || header.rate <= 0 ||
                blockAlign != header.channels * bits / 8)
                return std::nullopt;
            format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Without a format chunk before it, the data cannot be divided into frames.
            if (!format) return std::nullopt;
            // Rounds down to whole frames, as DecodeWav does: 176402 bytes at 4 bytes a frame give
            // 44100.
            header.frames = length / static_cast<std::uint64_t>(blockAlign);
            return header;
        }
        at = body + length + (length & 1);  // chunks are padded to an even size
    }
    return std::nullopt;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file, const std::string& assetPath) {
    std::vector<std::uint8_t> bytes;
    // ReadFile answers with a description of the problem, empty on success, and is given
    // MaxMediaFileBytes as its limit.
    if (std::string problem = ReadFile(file, bytes, MaxMediaFileBytes); !problem.empty())
        throw ContentError(assetPath, "", "cannot read the sound file: " + problem);
    return bytes;
}

// Decoding waits for the first play; it reads the file again then, so that a clip nobody plays
// costs no memory.
AudioClip::Decoder DecodeLater(std::filesystem::path file, std::string extension, std::string assetPath) {
    // Captures copies, since the function is kept in the clip and runs long after Load has
    // returned. What it throws is caught in AudioClip::samples().
    return [file = std::move(file), extension = std::move(extension), assetPath = std::move(assetPath)] {
        auto decoded = AudioClipLoader::Decode(ReadBytes(file, assetPath), extension, assetPath);
        // The samples are copied because the temporary clip that owns them ends with this call.
        return std::vector<std::int16_t>(decoded->samples());
    };
}

std::shared_ptr<AudioClip> DescribeOgg(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                                       const std::string& assetPath) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw ContentError(assetPath, "", "sound file is too large");
    int error = 0;
    // The decoder reads from `bytes` without copying them, so it must be closed before they go.
    // Opening parses the headers, and no audio is converted to samples here.
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis) throw ContentError(assetPath, "", "not a readable Ogg Vorbis file");
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    // This counts frames, not samples over all channels: 441000 at 44100 Hz make 10 seconds
    // whether mono or stereo.
    const unsigned int frames = stb_vorbis_stream_length_in_samples(vorbis);
    stb_vorbis_close(vorbis);
    if (info.channels <= 0 || info.sample_rate == 0 || frames == 0)
        throw ContentError(assetPath, "", "not a readable Ogg Vorbis file");
    const int rate = static_cast<int>(info.sample_rate);
    // Music streams: it reads the file again when it starts and decodes as it plays.
    AudioClip::Streamer stream = [file, assetPath] {
        // Read outside the try block, so that a read failure keeps its own ContentError. Only the
        // reader's errors are rewrapped to name the asset.
        std::vector<std::uint8_t> fileBytes = ReadBytes(file, assetPath);
        try {
            return SampleReader::OverOgg(std::move(fileBytes));
        } catch (const std::runtime_error& e) {
            throw ContentError(assetPath, "", e.what());
        }
    };
    return AudioClip::Deferred(assetPath, rate, info.channels, static_cast<float>(static_cast<double>(frames) / rate),
                               DecodeLater(file, file.extension().string(), assetPath), std::move(stream));
}

// Gives Load the base-class return type for the registration below.
std::shared_ptr<Asset> LoadAsAsset(const std::filesystem::path& file, const std::string& assetPath) {
    return AudioClipLoader::Load(file, assetPath);
}

}  // namespace

// Decodes in full before returning. The extension picks the reader regardless of case, and the
// error for an unknown one quotes it as it was given.
std::shared_ptr<AudioClip> AudioClipLoader::Decode(const std::vector<std::uint8_t>& bytes,
                                                   const std::string& extension,
                                                   const std::string& assetPath) {
    const std::string ext = Lower(extension);
    if (bytes.empty() && (ext == ".wav" || ext == ".ogg")) throw ContentError(assetPath, "", "sound file is empty");
    if (ext == ".wav") return DecodeWav(bytes, assetPath);
    if (ext == ".ogg") return DecodeOgg(bytes, assetPath);
    throw ContentError(assetPath, "",
                       "unsupported sound format \"" + extension + "\" (expected .wav or .ogg)");
}

std::shared_ptr<AudioClip> AudioClipLoader::Load(const std::filesystem::path& file,
                                                 const std::string& assetPath) {
    // The extension is checked before the file is opened, so an unsupported format is reported
    // even when the file is missing.
    const std::string ext = Lower(file.extension().string());
    if (ext != ".wav" && ext != ".ogg")
        throw ContentError(assetPath, "", "unsupported sound format \"" + file.extension().string() +
                                              "\" (expected .wav or .ogg)");
    if (ext == ".wav") {
        // What the header cannot describe (a file that is missing, torn or of another
        // encoding) is read and decoded at once, and fails here with the reason.
        if (std::optional<WavHeader> header = ReadWavHeader(file); header && header->frames > 0) {
            const float length = static_cast<float>(static_cast<double>(header->frames) / header->rate);
            return AudioClip::Deferred(assetPath, header->rate, header->channels, length,
                                       DecodeLater(file, file.extension().string(), assetPath));
        }
        // A WAV whose header gives zero frames comes here too.
        return Decode(ReadBytes(file, assetPath), file.extension().string(), assetPath);
    }
    // An Ogg file is read whole just to be described. These bytes are dropped on return, and the
    // decoder and the streamer each read the file for themselves.
    const std::vector<std::uint8_t> bytes = ReadBytes(file, assetPath);
    if (bytes.empty()) throw ContentError(assetPath, "", "sound file is empty");
    return DescribeOgg(file, bytes, assetPath);
}

PA_REGISTER_ASSET_LOADER(AudioClip, "sound", LoadAsAsset)

}  // namespace pa
