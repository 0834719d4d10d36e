// Synthesises every sound of the game into an asset folder: effects as 16-bit mono WAV files,
// music as mono Ogg Vorbis (the file name says which).
//
//   pa_synth --out assets/audio     writes what changed, prints what it wrote, and leaves a
//                                   stamp (.synth-stamp, the list of sounds) for the build
//   pa_synth --list                 prints the paths it makes
//   pa_synth --report               prints length, peak, loudness, brightness and loop seam of
//                                   every sound, for balancing the mix
//
// The output depends only on this program: the same build writes the same bytes every time,
// however many threads render it.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Analysis.h"
#include "Catalogue.h"
#include "OggFile.h"
#include "WavFile.h"

namespace {

// Renders every recipe, a few at a time: the music tracks take most of the time and are
// independent of one another.
std::vector<synth::Wave> RenderAll(const std::vector<synth::SoundRecipe>& catalogue) {
    std::vector<std::optional<synth::Wave>> waves(catalogue.size());
    std::vector<std::exception_ptr> errors(catalogue.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < catalogue.size();) {
            try {
                waves[i] = catalogue[i].make();
            } catch (...) {
                errors[i] = std::current_exception();
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    std::vector<synth::Wave> out;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (errors[i]) std::rethrow_exception(errors[i]);
        out.push_back(std::move(*waves[i]));
    }
    return out;
}

void Report(const std::vector<synth::SoundRecipe>& catalogue, const std::vector<synth::Wave>& waves) {
    std::printf("| sound | seconds | peak dBFS | RMS dBFS | loudest 50 ms dBFS | on a phone dBFS | centroid Hz | seam |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const synth::Measurement m = synth::Measure(waves[i]);
        std::printf("| %s | %.2f | %.1f | %.1f | %.1f | %.1f | %.0f | %.4f |\n", catalogue[i].path.c_str(), m.seconds,
                    m.peakDb, m.rmsDb, m.loudestDb, m.phoneDb, m.centroidHz, m.seamStep);
    }
}

// Deletes what the last run made and this one no longer does, so a renamed or dropped sound
// cannot linger in the asset folder and hide a stale reference to it.
void RemoveDropped(const std::filesystem::path& out, const std::vector<synth::SoundRecipe>& catalogue) {
    std::ifstream stamp(out / ".synth-stamp");
    for (std::string line; std::getline(stamp, line);) {
        const bool kept = std::any_of(catalogue.begin(), catalogue.end(), [&](const auto& r) { return r.path == line; });
        if (line.empty() || kept || line.find("..") != std::string::npos) continue;
        std::error_code ignored;
        if (std::filesystem::remove(out / line, ignored)) std::cout << "pa_synth: removed " << (out / line).string() << "\n";
    }
}

int Usage() {
    std::cerr << "usage: pa_synth --out DIR | --list | --report\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    bool list = false, report = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--list") list = true;
        else if (arg == "--report") report = true;
        else return Usage();
    }
    if (!list && !report && out.empty()) return Usage();
    try {
        const auto catalogue = synth::Catalogue();
        if (list) {
            for (const auto& recipe : catalogue) std::cout << recipe.path << "\n";
            return 0;
        }
        const std::vector<synth::Wave> waves = RenderAll(catalogue);
        if (report) Report(catalogue, waves);
        if (out.empty()) return 0;
        int written = 0;
        for (std::size_t i = 0; i < catalogue.size(); ++i) {
            const std::filesystem::path file = out / catalogue[i].path;
            const bool ogg = file.extension() == ".ogg";
            const std::vector<std::uint8_t> bytes = ogg ? synth::EncodeOgg(waves[i], catalogue[i].path)
                                                        : synth::EncodeWav(waves[i].ToPcm16(), waves[i].rate());
            if (synth::WriteIfChanged(file, bytes)) ++written;
        }
        RemoveDropped(out, catalogue);
        // One line, not one a sound: a fresh checkout writes them all.
        if (written == 0) std::cout << "pa_synth: all " << catalogue.size() << " sounds up to date\n";
        else std::cout << "pa_synth: wrote " << written << " of " << catalogue.size() << " sounds into " << out.string() << "\n";
        std::ofstream stamp(out / ".synth-stamp", std::ios::trunc);
        for (const auto& recipe : catalogue) stamp << recipe.path << "\n";
        if (!stamp) throw std::runtime_error("cannot write " + (out / ".synth-stamp").string());
    } catch (const std::exception& e) {
        std::cerr << "pa_synth: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
