// Synthesises every sound of the game into an asset folder as 16-bit mono WAV files.
//
//   pa_synth --out assets/audio     writes what changed, prints what it wrote, and leaves a
//                                   stamp (.synth-stamp, the list of sounds) for the build
//   pa_synth --list                 prints the paths it makes
//
// The output depends only on this program: the same build writes the same bytes every time.

#include <exception>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "Catalogue.h"
#include "WavFile.h"

int main(int argc, char** argv) {
    std::filesystem::path out;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--list") list = true;
        else {
            std::cerr << "usage: pa_synth --out DIR | --list\n";
            return 2;
        }
    }
    if (!list && out.empty()) {
        std::cerr << "usage: pa_synth --out DIR | --list\n";
        return 2;
    }
    try {
        int written = 0;
        const auto catalogue = synth::Catalogue();
        for (const auto& recipe : catalogue) {
            if (list) {
                std::cout << recipe.path << "\n";
                continue;
            }
            const synth::Wave wave = recipe.make();
            if (synth::WriteIfChanged(out / recipe.path, synth::EncodeWav(wave.ToPcm16(), wave.rate()))) {
                std::cout << "pa_synth: wrote " << (out / recipe.path).string() << "\n";
                ++written;
            }
        }
        if (!list) {
            if (written == 0) std::cout << "pa_synth: all " << catalogue.size() << " sounds up to date\n";
            std::ofstream stamp(out / ".synth-stamp", std::ios::trunc);
            for (const auto& recipe : catalogue) stamp << recipe.path << "\n";
            if (!stamp) throw std::runtime_error("cannot write " + (out / ".synth-stamp").string());
        }
    } catch (const std::exception& e) {
        std::cerr << "pa_synth: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
