// Each input is a .wav file of the asset folder, loaded as the game loads a sound: the header
// is read by hand (the samples wait for the first play), then the samples are decoded. A
// ContentError is the expected outcome of bad input. What the header promised must be what
// decoding gives: its rate and channels, and whole frames.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/FieldContext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path file = fs::temp_directory_path() / ("pa-fuzz-" + std::to_string(::getpid()) + ".wav");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        std::shared_ptr<pa::AudioClip> clip = pa::AudioClipLoader::Load(file, "audio/fuzz.wav");
        if (!clip || clip->channels <= 0 || clip->sampleRate <= 0) __builtin_trap();
        const std::vector<std::int16_t>& samples = clip->samples();
        if (samples.size() % static_cast<size_t>(clip->channels) != 0) __builtin_trap();
    } catch (const pa::ContentError&) {
    }
    return 0;
}
