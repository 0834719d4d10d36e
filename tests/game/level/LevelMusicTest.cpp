#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClipLoader.h"
#include "support/ShippedScene.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

// Loudness as a listener hears it: the deep bass, which the ear (and a phone's speaker) makes
// little of, is taken out by a gentle 100 Hz high-pass first.
double HeardDb(const AudioClip& clip) {
    const double dt = 1.0 / clip.sampleRate, rc = 1 / (2 * 3.14159265 * 100), a = rc / (rc + dt);
    double energy = 0, y = 0, previous = 0;
    for (std::int16_t s : clip.samples) {
        y = a * (y + s - previous);
        previous = s;
        energy += y * y;
    }
    return 20 * std::log10(std::sqrt(energy / static_cast<double>(clip.samples.size())) / 32768.0);
}

// Every level plays its own track: the same level keeps its track in whichever scene offers
// it, no two levels share one, none borrows the menu's, and all are equally loud so that
// moving from one level to the next does not jump in volume.
TEST(LevelMusic, EveryLevelHasItsOwnTrackAtTheSameLoudness) {
    const fs::path assets(PA_SOURCE_ASSETS);
    std::map<std::string, std::string> trackOfLevel;
    for (const char* name : {"campaign-shore", "campaign-ridge", "level", "duel"}) {
        SCOPED_TRACE(name);
        const nlohmann::json scene = ReadShippedScene(name);
        const nlohmann::json& selector = LevelSelectorOf(scene);
        const auto& levels = selector.at("levelObjects");
        const auto& musics = selector.at("musics");
        ASSERT_EQ(musics.size(), levels.size()) << "one track per level, in the order of the levels";
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string level = levels[i], music = musics[i];
            const auto [known, added] = trackOfLevel.emplace(level, music);
            EXPECT_EQ(known->second, music) << level << " plays a different track in another scene";
        }
    }

    std::set<std::string> tracks;
    std::vector<std::vector<std::int16_t>> contents;
    double quietest = 0, loudest = -200;
    const std::string menu = "audio/music/menu.ogg";
    for (const auto& [level, music] : trackOfLevel) {
        SCOPED_TRACE(level);
        EXPECT_TRUE(tracks.insert(music).second) << music << " is shared by two levels";
        EXPECT_NE(music, menu);
        auto clip = AudioClipLoader::Load(assets / music, music);
        for (const auto& other : contents) EXPECT_NE(other, clip->samples) << music << " is a copy of another track";
        contents.push_back(clip->samples);
        const double db = HeardDb(*clip);
        quietest = std::min(quietest, db);
        loudest = std::max(loudest, db);
    }
    const double menuDb = HeardDb(*AudioClipLoader::Load(assets / menu, menu));
    EXPECT_LT(loudest - quietest, 2.0) << "the level tracks differ in loudness";
    EXPECT_LT(std::fabs(loudest - menuDb), 2.0) << "the levels are much louder or quieter than the menu";
}

}  // namespace
}  // namespace pa::test
