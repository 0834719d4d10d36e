#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/PeakLimiter.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

// A square wave at `amplitude`, mono 22050 Hz.
AudioClipRef Tone(const std::string& path, float seconds, std::int16_t amplitude) {
    const int rate = 22050;
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 25) % 2 ? amplitude : static_cast<std::int16_t>(-amplitude);
    return AudioClipRef(AudioClip::FromSamples(path, rate, 1, std::move(samples)));
}

class MixerTest : public WorldFixture {
protected:
    AudioSource& MakeSource(const std::string& name, AudioClipRef clip) {
        auto* source = world.CreateObject(name).AddComponent<AudioSource>();
        source->clip = std::move(clip);
        return *source;
    }
};

TEST_F(MixerTest, PlaysOverlappingSoundsAndOneMusicStreamOnTheDummyDriver) {
    MixerOptions options;
    options.driver = "dummy";
    AudioSystem& audio = world.AddService(std::make_unique<AudioSystem>(MixerAudioBackend::Open(options)));
    auto& mixer = dynamic_cast<MixerAudioBackend&>(audio.backend());
    EXPECT_EQ(mixer.driver(), "dummy");
    EXPECT_EQ(audio.null(), nullptr);

    // Long clips, so that nothing ends on its own while the test looks.
    AudioClipRef tone = Tone("audio/tone.wav", 20, 8000);
    AudioSource& speaker = MakeSource("Speaker", tone);
    AudioSource& menuMusic = MakeSource("MenuMusic", tone);
    AudioSource& levelMusic = MakeSource("LevelMusic", tone);
    speaker.loop = true;
    menuMusic.music = levelMusic.music = true;
    RunFrames(1);

    speaker.Play();
    speaker.PlayOneShot(tone);
    speaker.pitch = 1.5f;  // resampled into a second conversion of the same clip
    speaker.PlayOneShot(tone);
    menuMusic.Play();
    EXPECT_EQ(mixer.PlayingChannelCount(), 4);
    EXPECT_TRUE(speaker.isPlaying());
    EXPECT_TRUE(menuMusic.isPlaying());

    levelMusic.Play();  // takes over the music stream
    EXPECT_FALSE(menuMusic.isPlaying());
    EXPECT_TRUE(levelMusic.isPlaying());
    EXPECT_EQ(mixer.PlayingChannelCount(), 4);

    audio.SetMasterVolume(0.3f);
    audio.SetPaused(true);
    audio.SetPaused(false);
    speaker.Stop();
    EXPECT_FALSE(speaker.isPlaying());
    EXPECT_EQ(mixer.PlayingChannelCount(), 3);
    world.Destroy(speaker.object());  // its one-shots end with it
    RunFrames(1);
    EXPECT_EQ(mixer.PlayingChannelCount(), 1);
}

TEST_F(MixerTest, EveryChannelBusyGivesWayToTheNewestSound) {
    MixerOptions options;
    options.driver = "dummy";
    options.mixChannels = 2;
    AudioSystem& audio = world.AddService(std::make_unique<AudioSystem>(MixerAudioBackend::Open(options)));
    auto& mixer = dynamic_cast<MixerAudioBackend&>(audio.backend());
    AudioClipRef tone = Tone("audio/tone.wav", 20, 8000);
    AudioSource& a = MakeSource("A", tone);
    AudioSource& b = MakeSource("B", tone);
    AudioSource& c = MakeSource("C", tone);
    RunFrames(1);
    a.Play();
    b.Play();
    c.Play();
    EXPECT_EQ(mixer.PlayingChannelCount(), 2);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    EXPECT_TRUE(c.isPlaying());
}

TEST_F(MixerTest, WithoutADeviceFallsBackToTheDummyDriverWithOneLogLine) {
    LogCapture capture(world.log());
    MixerOptions options;
    options.driver = "no-such-driver";
    AudioSystem& audio = world.AddService(AudioSystem::CreateForDevice(world.log(), options));
    auto* mixer = dynamic_cast<MixerAudioBackend*>(&audio.backend());
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->driver(), "dummy");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("no sound device")) << capture.lines()[0];
}

// Plays what `play` starts on SDL's disk driver (mono, 22050 Hz) and returns a tenth of a
// second of the device's mix as it was written.
template <typename Play>
std::vector<std::int16_t> RecordOnDisk(MixerOptions options, Play play) {
    const auto file = std::filesystem::temp_directory_path() / ("pa-mix-" + std::to_string(::getpid()) + ".raw");
    options.driver = "disk";
    options.device = file.string();
    options.frequency = 22050;
    options.channels = 1;
    int rate = 0;
    {
        World world;
        auto backend = MixerAudioBackend::Open(options);
        rate = backend->deviceFrequency();
        EXPECT_EQ(backend->deviceChannels(), 1);
        world.AddService(std::make_unique<AudioSystem>(std::move(backend)));
        auto* speaker = world.CreateObject("Speaker").AddComponent<AudioSource>();
        world.Frame(1.0f / 60);
        play(*speaker);
        // The disk driver writes the mix as fast as a device would play it: wait for a tenth of
        // a second of it (or give up after a long while on a stalled machine).
        const auto wanted = static_cast<std::uintmax_t>(rate / 10 * 2);
        for (int i = 0; i < 2000; ++i) {
            std::error_code ec;
            if (std::filesystem::file_size(file, ec) >= wanted * 2) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }  // the device closes with the world

    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> mix;
    std::int16_t s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) mix.push_back(s);
    std::filesystem::remove(file);
    EXPECT_GE(mix.size(), static_cast<size_t>(rate / 10));
    return mix;
}

int Peak(const std::vector<std::int16_t>& mix) {
    int peak = 0;
    for (std::int16_t v : mix) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

TEST(MixerDisk, TheMixCarriesTheClipAtItsVolumeAndItsBusLevel) {
    MixerOptions options;
    const auto mix = RecordOnDisk(options, [](AudioSource& speaker) {
        speaker.clip = Tone("audio/tone.wav", 1, 16000);
        speaker.loop = true;
        speaker.volume = 0.5f;
        speaker.Play();
    });
    EXPECT_NEAR(Peak(mix), 16000 * 0.5f * options.levels.effects, 400);
}

// Music goes through its own stream, not a mixing channel: it still has to come out at its
// bus level and loop on.
TEST(MixerDisk, MusicStreamsAtItsVolumeAndBusLevelAndLoopsPastItsEnd) {
    MixerOptions options;
    const auto mix = RecordOnDisk(options, [](AudioSource& speaker) {
        speaker.clip = Tone("audio/music.wav", 0.02f, 16000);  // a fifth of what is recorded
        speaker.music = true;
        speaker.loop = true;
        speaker.volume = 0.5f;
        speaker.Play();
    });
    const std::vector<std::int16_t> late(mix.begin() + static_cast<std::ptrdiff_t>(mix.size() / 2), mix.end());
    EXPECT_NEAR(Peak(late), 16000 * 0.5f * options.levels.music, 400);
}

TEST(MixerDisk, OverlappingFullScaleSoundsStayUnderTheCeilingAndLoud) {
    const auto mix = RecordOnDisk(MixerOptions{}, [](AudioSource& speaker) {
        AudioClipRef loud = Tone("audio/loud.wav", 1, 32767);
        for (int i = 0; i < 12; ++i) speaker.PlayOneShot(loud);
    });
    const int ceiling = static_cast<int>(std::lround(PeakLimiter::Settings{}.ceiling * 32767));
    EXPECT_LE(Peak(mix), ceiling);
    EXPECT_GE(Peak(mix), ceiling * 9 / 10);  // limited, not muted
}

}  // namespace
}  // namespace pa::test
