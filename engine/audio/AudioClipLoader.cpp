#include "engine/audio/AudioClipLoader.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/core/AssetLoaders.h"
#include "engine/core/FieldContext.h"
#include "engine/core/ReadFile.h"

namespace pa {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::shared_ptr<AudioClip> DecodeWav(const std::vector<std::uint8_t>& bytes, const std::string& assetPath) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw ContentError(assetPath, "", "sound file is too large");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw ContentError(assetPath, "", std::string("cannot read sound: ") + SDL_GetError());
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length))
        throw ContentError(assetPath, "", std::string("not a readable WAV file: ") + SDL_GetError());

    // Everything is kept as signed 16-bit at the file's own rate and channel count; the mixer
    // converts to the device's format when a clip is first played.
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS,
                                  wav.channels, wav.freq);
    if (built < 0) {
        SDL_FreeWAV(buffer);
        throw ContentError(assetPath, "", std::string("unsupported WAV sample format: ") + SDL_GetError());
    }
    std::vector<std::uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    size_t outBytes = length;
    if (built == 1) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) < 0)
            throw ContentError(assetPath, "", std::string("cannot convert WAV samples: ") + SDL_GetError());
        outBytes = static_cast<size_t>(cvt.len_cvt);
    }
    const size_t frameSamples = static_cast<size_t>(wav.channels);
    size_t count = outBytes / sizeof(std::int16_t);
    count -= count % frameSamples;  // a torn last frame is dropped
    std::vector<std::int16_t> samples(count);
    std::memcpy(samples.data(), work.data(), count * sizeof(std::int16_t));
    return AudioClip::FromSamples(assetPath, wav.freq, wav.channels, std::move(samples));
}

std::shared_ptr<AudioClip> DecodeOgg(const std::vector<std::uint8_t>& bytes, const std::string& assetPath) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw ContentError(assetPath, "", "sound file is too large");
    int channels = 0, rate = 0;
    short* output = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
    if (frames < 0 || !output || channels <= 0 || rate <= 0) {
        std::free(output);
        throw ContentError(assetPath, "", "not a readable Ogg Vorbis file");
    }
    std::vector<std::int16_t> samples(output, output + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(output);
    return AudioClip::FromSamples(assetPath, rate, channels, std::move(samples));
}

std::shared_ptr<Asset> LoadAsAsset(const std::filesystem::path& file, const std::string& assetPath) {
    return AudioClipLoader::Load(file, assetPath);
}

}  // namespace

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
    const std::string ext = Lower(file.extension().string());
    if (ext != ".wav" && ext != ".ogg")
        throw ContentError(assetPath, "", "unsupported sound format \"" + file.extension().string() +
                                              "\" (expected .wav or .ogg)");
    std::vector<std::uint8_t> bytes;
    if (std::string problem = ReadFile(file, bytes); !problem.empty())
        throw ContentError(assetPath, "", "cannot read the sound file: " + problem);
    return Decode(bytes, file.extension().string(), assetPath);
}

PA_REGISTER_ASSET_LOADER(AudioClip, "sound", LoadAsAsset)

}  // namespace pa
