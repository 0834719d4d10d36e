/*
 * Checks how the mixer backend handles a music clip whose samples come some frames after Play.
 * Each test keeps a Delivery that the clip's fetch callback shares, and changes its flags between
 * frames to make the file late, arrived or failed. The source then tells whether it plays, and the
 * mixer which track holds its music stream and whether that track is still waiting.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

// A track whose file comes later, as the browser's music does: `here` says when it has
// arrived, and `failed` makes the arrival one that could not be had.
struct Delivery {
    bool here = false;
    bool failed = false;
    // Counts calls of the fetch callback, including those that found nothing yet.
    int asked = 0;
};

// The callback has three answers: null means not yet, a clip with no samples means the fetch
// failed, and a 30-second clip is the arrived file.
AudioClipRef ArrivingTrack(const std::string& path, std::shared_ptr<Delivery> delivery) {
    return AudioClipRef(AudioClip::Arriving(path, [path, delivery]() -> std::shared_ptr<const AudioClip> {
        ++delivery->asked;
        if (delivery->failed) return AudioClip::FromSamples(path, 0, 0, {});
        if (!delivery->here) return nullptr;
        return AudioClip::Silence(path, 30);
    }));
}

class ArrivingMusic : public WorldFixture {
protected:
    void SetUp() override {
        MixerOptions options;
        options.driver = "dummy";
        AudioSystem& audio = world.AddService(std::make_unique<AudioSystem>(MixerAudioBackend::Open(options)));
        // The cast throws if the backend is of another kind. The pointer is borrowed from the
        // audio system, which the world owns.
        mixer = &dynamic_cast<MixerAudioBackend&>(audio.backend());
        RunFrames(1);
    }
    AudioSource& Music(const std::string& name, AudioClipRef clip) {
        auto* source = world.CreateObject(name).AddComponent<AudioSource>();
        source->clip = std::move(clip);
        source->music = true;
        source->loop = true;
        return *source;
    }
    MixerAudioBackend* mixer = nullptr;
};

TEST_F(ArrivingMusic, ATrackWaitsForItsFileAndStartsInTheFrameItArrives) {
    auto delivery = std::make_shared<Delivery>();
    AudioSource& level = Music("LevelMusic", ArrivingTrack("audio/music/landing.ogg", delivery));
    level.Play();
    RunFrames(3);
    EXPECT_TRUE(level.isPlaying());  // as far as the game can tell, the track plays
    EXPECT_TRUE(mixer->musicWaiting());
    EXPECT_EQ(mixer->musicTrack(), "audio/music/landing.ogg");
    EXPECT_EQ(mixer->PlayingChannelCount(), 1);

    delivery->here = true;
    RunFrames(1);
    EXPECT_FALSE(mixer->musicWaiting());
    EXPECT_TRUE(level.isPlaying());
    EXPECT_EQ(mixer->musicTrack(), "audio/music/landing.ogg");
    // The test does not fix how often the callback runs during the wait, so it compares the count
    // before and after the replay.
    const int asked = delivery->asked;
    level.Stop();
    level.Play();  // the arrived file is kept: no second fetch
    EXPECT_EQ(delivery->asked, asked);
    EXPECT_FALSE(mixer->musicWaiting());
}

TEST_F(ArrivingMusic, AWaitingTrackThatIsStoppedOrReplacedNeverStarts) {
    auto late = std::make_shared<Delivery>();
    AudioSource& level = Music("LevelMusic", ArrivingTrack("audio/music/landing.ogg", late));
    AudioSource& menu = Music("MenuMusic", AudioClipRef(AudioClip::Silence("audio/music/menu.ogg", 30)));

    level.Play();
    level.Stop();
    // The file arrives after Stop, so the next frames would start the track if the stopped request
    // were still held.
    late->here = true;
    RunFrames(2);
    EXPECT_FALSE(level.isPlaying());
    EXPECT_EQ(mixer->musicTrack(), "");

    late->here = false;
    auto other = std::make_shared<Delivery>();
    AudioSource& next = Music("NextMusic", ArrivingTrack("audio/music/ring.ogg", other));
    next.Play();
    menu.Play();  // another track takes the music stream while the first still waits
    other->here = true;
    RunFrames(2);
    EXPECT_FALSE(next.isPlaying());
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_EQ(mixer->musicTrack(), "audio/music/menu.ogg");
}

TEST_F(ArrivingMusic, AFileThatCouldNotBeHadPlaysNothingAndIsAskedForAgainNextTime) {
    auto delivery = std::make_shared<Delivery>();
    delivery->failed = true;
    AudioSource& level = Music("LevelMusic", ArrivingTrack("audio/music/landing.ogg", delivery));
    level.Play();
    RunFrames(2);
    EXPECT_FALSE(level.isPlaying());
    EXPECT_FALSE(mixer->musicWaiting());

    // Unlike an arrived file, a failed one is not kept. Both flags must change, because the
    // callback checks failed first and would still give an empty clip with here set.
    delivery->failed = false;
    delivery->here = true;
    level.Play();  // back online: the next play fetches again
    RunFrames(1);
    EXPECT_TRUE(level.isPlaying());
    EXPECT_FALSE(mixer->musicWaiting());
}

}  // namespace
}  // namespace pa::test
