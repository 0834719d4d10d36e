/*
 * Writes small sound files into a temporary directory, loads them through the asset loader
 * registry by clip type, and checks what comes back. The cases cover conversion to 16-bit samples,
 * errors for unusable files, and decoding that waits until samples are first asked for. Because
 * asking for samples triggers the decode, checks on the undecoded state have to come before it.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/AssetLoaders.h"
#include "engine/core/FieldContext.h"
#include "WavBytes.h"

namespace pa::test {
namespace {

class AudioClipLoaderTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's directory.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("pa-clip-loader-" + std::to_string(::getpid()));
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Finds the loader by type instead of calling it directly, so a missing registration fails the
    // tests too. The logic_error is not a ContentError, so the bad-file test cannot mistake it for
    // an expected failure.
    std::shared_ptr<Asset> LoadThroughRegistry(const std::string& name) {
        const AssetLoaders::Entry* entry = AssetLoaders::Find(typeid(AudioClip));
        if (!entry) throw std::logic_error("no loader for sounds");
        return entry->load(dir / name, "audio/" + name);
    }
};

TEST_F(AudioClipLoaderTest, DecodesWavFormatsToSixteenBitAtTheirOwnRate) {
    const AssetLoaders::Entry* entry = AssetLoaders::Find(typeid(AudioClip));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kindName, "sound");

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int rate, channels;
        std::vector<std::int16_t> expected;  // first samples, with a tolerance of 1 step of the source
        int tolerance;
    };
    float floats[3] = {0.5f, -1.0f, 0.0f};
    std::vector<std::uint8_t> floatData(sizeof floats);
    std::memcpy(floatData.data(), floats, sizeof floats);
    // Format tag 1 is integer PCM and 3 is float. Eight-bit WAV samples are unsigned around 0x80,
    // so 0xFF gives (255 - 128) * 256 = 32512 and 0x00 gives -32768; 0.5f gives 0.5 * 32768 =
    // 16384.
    const std::vector<Case> cases = {
        {"pcm16.wav", WavBytes(1, 1, 22050, 16, Pcm16({0, 1000, -32768, 32767})), 22050, 1, {0, 1000, -32768, 32767}, 0},
        {"pcm8.wav", WavBytes(1, 2, 11025, 8, {0x80, 0xFF, 0x00, 0x80}), 11025, 2, {0, 32512, -32768, 0}, 256},
        {"float.wav", WavBytes(3, 1, 48000, 32, floatData), 48000, 1, {16384, -32768, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir / c.name, c.bytes);
        auto clip = std::dynamic_pointer_cast<AudioClip>(LoadThroughRegistry(c.name));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->path, std::string("audio/") + c.name);
        EXPECT_EQ(clip->sampleRate, c.rate);
        EXPECT_EQ(clip->channels, c.channels);
        ASSERT_EQ(clip->samples().size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(clip->samples()[i], c.expected[i], c.tolerance) << i;
        // Length counts frames, not samples: the 8-bit case has 4 samples in 2 channels, so it
        // lasts 2 / 11025 seconds.
        EXPECT_FLOAT_EQ(clip->length, static_cast<float>(c.expected.size() / static_cast<size_t>(c.channels)) / c.rate);
    }
}

TEST_F(AudioClipLoaderTest, BadFilesGiveContentErrorsNamingTheAssetPath) {
    auto valid = WavBytes(1, 1, 22050, 16, Pcm16(std::vector<std::int16_t>(100, 7)));
    WriteFile(dir / "garbage.wav", {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'});
    WriteFile(dir / "torn.wav", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 30));
    // Valid WAV bytes under other extensions show that the name picks the decoder: as .ogg they
    // fail to read, and as .mp3 they are refused.
    WriteFile(dir / "garbage.ogg", std::vector<std::uint8_t>(valid.begin(), valid.end()));
    WriteFile(dir / "tune.mp3", valid);
    WriteFile(dir / "empty.wav", {});

    struct Case {
        const char* name;
        const char* fragment;
    };
    const Case cases[] = {
        {"missing.wav", "not found"},
        {"garbage.wav", "not a readable WAV file"},
        {"torn.wav", "not a readable WAV file"},
        {"empty.wav", "empty"},
        {"garbage.ogg", "not a readable Ogg Vorbis file"},
        {"tune.mp3", "unsupported sound format \".mp3\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            LoadThroughRegistry(c.name);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), std::string("audio/") + c.name);
            EXPECT_NE(std::string(e.what()).find(std::string("audio/") + c.name), std::string::npos) << e.what();
            EXPECT_NE(e.message().find(c.fragment), std::string::npos) << e.message();
        }
    }
}

// A clip read from a file knows its length from the header and decodes on its first play, so
// the music of levels that do not play is never decoded; a file damaged or gone by then leaves
// that clip silent instead of failing the game.
TEST_F(AudioClipLoaderTest, DecodesOnFirstUseAndAFileGoneByThenIsSilence) {
    std::vector<std::int16_t> tune(4410);
    // Neighbouring values differ, so dropped or shifted samples show up. The subtraction wraps in
    // size_t and the cast brings it back: i = 1 gives 37 - 1000, stored as -963.
    for (size_t i = 0; i < tune.size(); ++i) tune[i] = static_cast<std::int16_t>((i * 37) % 2000 - 1000);
    // The same 4410 samples last 0.1 s in stereo (2205 frames) and 0.2 s in mono.
    WriteFile(dir / "tune.wav", WavBytes(1, 2, 22050, 16, Pcm16(tune)));
    WriteFile(dir / "gone.wav", WavBytes(1, 1, 22050, 16, Pcm16(tune)));

    auto clip = std::dynamic_pointer_cast<AudioClip>(LoadThroughRegistry("tune.wav"));
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->IsDecoded());
    EXPECT_EQ(clip->channels, 2);
    EXPECT_FLOAT_EQ(clip->length, 0.1f);
    EXPECT_EQ(clip->samples(), tune);
    EXPECT_TRUE(clip->IsDecoded());

    auto gone = std::dynamic_pointer_cast<AudioClip>(LoadThroughRegistry("gone.wav"));
    ASSERT_TRUE(gone);
    std::filesystem::remove(dir / "gone.wav");
    EXPECT_TRUE(gone->samples().empty());
    EXPECT_FLOAT_EQ(gone->length, 0.2f);
}

// 500 samples in 2 channels are 250 frames, which is 0.25 s at 1000 Hz.
TEST(AudioClip, LengthFollowsFromSamples) {
    auto stereo = AudioClip::FromSamples("a", 1000, 2, std::vector<std::int16_t>(500, 0));
    EXPECT_FLOAT_EQ(stereo->length, 0.25f);
    EXPECT_FLOAT_EQ(AudioClip::Silence("b", 0.5f)->length, 0.5f);
}

}  // namespace
}  // namespace pa::test
