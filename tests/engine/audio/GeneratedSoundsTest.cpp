#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClipLoader.h"

namespace pa::test {
namespace {

// The build synthesises the game's sounds into the source assets (tools/synth) and lists them
// in a stamp file; every one must load and be fit to play.
TEST(GeneratedSounds, LoadAndAreFitToPlay) {
    const std::filesystem::path audio = std::filesystem::path(PA_SOURCE_ASSETS) / "audio";
    std::ifstream stamp(audio / ".synth-stamp");
    ASSERT_TRUE(stamp) << "no sounds synthesised into " << audio;
    std::vector<std::string> paths;
    for (std::string line; std::getline(stamp, line);)
        if (!line.empty()) paths.push_back(line);
    ASSERT_GE(paths.size(), 20u);

    int loops = 0;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto clip = AudioClipLoader::Load(audio / path, "audio/" + path);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->sampleRate, 22050);
        ASSERT_FALSE(clip->samples().empty());
        double energy = 0;
        int peak = 0;
        for (std::int16_t s : clip->samples()) {
            energy += static_cast<double>(s) * s;
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        const double rms = std::sqrt(energy / static_cast<double>(clip->samples().size())) / 32768.0;
        EXPECT_GT(rms, 0.02) << "too quiet";
        EXPECT_LT(peak, 32767) << "clipped";

        if (path.rfind("music/", 0) == 0) {
            ++loops;
            EXPECT_GE(clip->length, 30.0f);
            EXPECT_LE(clip->length, 60.0f);
            // A clean loop: the step from the last sample back to the first is no bigger than
            // the steps the music takes everywhere else.
            std::vector<int> steps;
            for (size_t i = 1; i < clip->samples().size(); ++i)
                steps.push_back(std::abs(clip->samples()[i] - clip->samples()[i - 1]));
            std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000), steps.end());
            const int typical = steps[steps.size() * 999 / 1000];
            EXPECT_LE(std::abs(clip->samples().front() - clip->samples().back()), typical);
        } else {
            EXPECT_LE(clip->length, 3.0f);
            // One-shots begin and end at silence, so they never click.
            EXPECT_LT(std::abs(clip->samples().front()), 300);
            EXPECT_LT(std::abs(clip->samples().back()), 300);
        }
    }
    EXPECT_GE(loops, 2);
}

}  // namespace
}  // namespace pa::test
