/*
 * Drives audio sources in a test world whose audio system sits on the null back end, which makes
 * no sound but records starts and stops and counts the voices still running. Tests create sources,
 * run frames to move the clock, and then compare the records, the voice count or the trace with
 * what should have been heard. Clips are silent and of known length, so the frame on which a voice
 * ends can be worked out. One test leaves the audio system out to show that sources then do
 * nothing.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "support/TraceCapture.h"
#include "support/WorldFixture.h"

namespace pa::test {
namespace {

using Action = AudioRecord::Action;

class AudioSourceTest : public WorldFixture {
protected:
    // Declared before null, which is initialised from it: members are built in the order they are
    // declared.
    AudioSystem& audio = world.AddService(AudioSystem::CreateNull());
    NullAudioBackend& null = *audio.null();
    AudioClipRef shortClip{AudioClip::Silence("audio/short.wav", 0.5f)};
    AudioClipRef longClip{AudioClip::Silence("audio/long.wav", 3.0f)};

    AudioSource& MakeSource(const std::string& name, AudioClipRef clip = {}) {
        auto* source = world.CreateObject(name).AddComponent<AudioSource>();
        source->clip = std::move(clip);
        return *source;
    }

    // The part of a record that most order checks need; time, frame, volume and bus are read from
    // the raw records instead. The stream operator lets a failed comparison print readable
    // entries, with the action as its number.
    struct Seen {
        Action action;
        std::string clip, source;
        friend bool operator==(const Seen&, const Seen&) = default;
        friend std::ostream& operator<<(std::ostream& os, const Seen& s) {
            return os << static_cast<int>(s.action) << " " << s.clip << " " << s.source;
        }
    };
    std::vector<Seen> Records() const {
        std::vector<Seen> out;
        for (const AudioRecord& r : null.records()) out.push_back({r.action, r.clip, r.sourceName});
        return out;
    }
};

TEST_F(AudioSourceTest, NullBackEndRecordsPlaysOneShotsAndStopsInOrder) {
    AudioSource& hero = MakeSource("Hero", longClip);
    AudioSource& crate = MakeSource("Crate");
    RunFrames(3);
    hero.Play();
    crate.PlayOneShot(shortClip);
    RunFrames(1);
    hero.Stop();
    hero.Stop();  // nothing left to stop: not recorded again

    EXPECT_EQ(Records(), (std::vector<Seen>{{Action::Play, "audio/long.wav", "Hero"},
                                            {Action::OneShot, "audio/short.wav", "Crate"},
                                            {Action::Stop, "audio/long.wav", "Hero"}}));
    ASSERT_EQ(null.records().size(), 3u);
    // One frame has run since Play, so its record carries the time of the frame before the current
    // one.
    EXPECT_DOUBLE_EQ(null.records()[0].time, world.time().time - FrameDt);
    EXPECT_EQ(null.records()[0].frame, 3);
    EXPECT_EQ(null.records()[2].frame, 4);
    EXPECT_EQ(null.records()[0].source, Ref<AudioSource>(&hero));
    EXPECT_EQ(null.ClipsStarted(), (std::vector<std::string>{"audio/long.wav", "audio/short.wav"}));
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheSourcesClip) {
    AudioSource& speaker = MakeSource("Speaker", longClip);
    speaker.loop = true;
    RunFrames(1);
    speaker.Play();
    speaker.PlayOneShot(shortClip);
    speaker.PlayOneShot(shortClip);
    // The looping clip and two one-shots. At 0.3 s a third one-shot makes four voices; at 0.6 s
    // the first two are past their 0.5 s, leaving the loop and the third; after 5 s more only the
    // loop is left, although its clip lasts 3 s.
    EXPECT_EQ(null.PlayingCount(), 3);
    EXPECT_EQ(speaker.clip, longClip);
    RunFor(0.3f);
    speaker.PlayOneShot(shortClip);  // the earlier ones run on to their end
    EXPECT_EQ(null.PlayingCount(), 4);
    RunFor(0.3f);
    EXPECT_EQ(null.PlayingCount(), 2);
    RunFor(5.0f);
    EXPECT_EQ(null.PlayingCount(), 1);
    EXPECT_TRUE(speaker.isPlaying());
}

TEST_F(AudioSourceTest, IsPlayingLastsTheClipOnTheUnscaledFrameClock) {
    AudioSource& a = MakeSource("A", shortClip);
    AudioSource& fast = MakeSource("Fast", shortClip);
    AudioSource& looped = MakeSource("Looped", shortClip);
    fast.pitch = 2;
    looped.loop = true;
    RunFrames(1);
    world.time().timeScale = 0;  // a paused game still hears its sounds out
    a.Play();
    fast.Play();
    looped.Play();
    EXPECT_TRUE(a.isPlaying());
    // The 0.5 s clip is still running, but at pitch 2 it lasts only 0.25 s and has ended.
    RunFrames(18);  // 0.3 s
    EXPECT_TRUE(a.isPlaying());
    EXPECT_FALSE(fast.isPlaying());
    audio.SetPaused(true);  // the app in the background: nothing advances
    // A full second of frames, longer than the clip has left, so a clock that ran on while paused
    // would end it here.
    RunFrames(60);
    EXPECT_TRUE(a.isPlaying());
    audio.SetPaused(false);
    // 18 + 13 frames are about 0.517 s of unpaused time. One frame fewer would land right on the
    // clip's 0.5 s and leave the result to rounding.
    RunFrames(13);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(looped.isPlaying());
    a.Play();  // played again from the start
    EXPECT_TRUE(a.isPlaying());
    looped.Stop();
    EXPECT_FALSE(looped.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnStartAndSilenceWhenDisabledOrDestroyed) {
    AudioSource& ambient = MakeSource("Ambient", longClip);
    ambient.playOnStart = true;
    AudioSource& unit = MakeSource("Unit", longClip);
    EXPECT_TRUE(null.records().empty());  // nothing before the first frame
    RunFrames(1);
    EXPECT_TRUE(ambient.isPlaying());
    EXPECT_FALSE(unit.isPlaying());

    unit.Play();
    unit.PlayOneShot(shortClip);
    // Disabling ends both the source's clip and its one-shot, so the one voice still counted
    // belongs to Ambient.
    unit.SetEnabled(false);
    EXPECT_FALSE(unit.isPlaying());
    EXPECT_EQ(null.PlayingCount(), 1);
    unit.Play();  // a disabled source plays nothing
    unit.PlayOneShot(shortClip);
    EXPECT_EQ(null.PlayingCount(), 1);

    world.Destroy(ambient.object());
    // No frame runs between Destroy and this check: the voice has to end at once.
    EXPECT_EQ(null.PlayingCount(), 0);
    std::vector<Seen> stops;
    for (const Seen& s : Records())
        if (s.action == Action::Stop) stops.push_back(s);
    EXPECT_EQ(stops, (std::vector<Seen>{{Action::Stop, "audio/long.wav", "Unit"},
                                        {Action::Stop, "audio/short.wav", "Unit"},
                                        {Action::Stop, "audio/long.wav", "Ambient"}}));
}

// Starting a music source takes the stream from the one that holds it, even a looping one, while a
// source not marked as music plays on. The records run play menu, play effects, stop menu, play
// level, so the old track's stop comes before the new track's play.
TEST_F(AudioSourceTest, MusicSourcesShareOneStream) {
    AudioSource& menu = MakeSource("MenuMusic", longClip);
    AudioSource& level = MakeSource("LevelMusic", longClip);
    AudioSource& effects = MakeSource("Effects", longClip);
    menu.music = level.music = true;
    menu.loop = true;
    RunFrames(1);
    menu.Play();
    effects.Play();
    level.Play();
    EXPECT_FALSE(menu.isPlaying());
    EXPECT_TRUE(level.isPlaying());
    EXPECT_TRUE(effects.isPlaying());
    EXPECT_EQ(audio.musicVoice() != 0, true);
    EXPECT_EQ(Records().back(), (Seen{Action::Play, "audio/long.wav", "LevelMusic"}));
    EXPECT_EQ(Records()[2], (Seen{Action::Stop, "audio/long.wav", "MenuMusic"}));
    EXPECT_EQ(null.records().back().bus, AudioBus::Music);
}

TEST_F(AudioSourceTest, VolumesMultiplyAndFollowChanges) {
    AudioSource& music = MakeSource("Music", longClip);
    AudioSource& sfx = MakeSource("Sfx", longClip);
    music.music = true;
    music.volume = 0.5f;
    sfx.volume = 0.8f;
    audio.SetMasterVolume(0.5f);
    audio.SetEffectsVolume(0.5f);
    audio.SetMusicVolume(0.4f);
    RunFrames(1);
    music.Play();
    sfx.PlayOneShot(shortClip, 0.5f);
    ASSERT_EQ(null.records().size(), 2u);
    // Source 0.5, music bus 0.4 and master 0.5 give 0.1. The one-shot adds its own factor: source
    // 0.8, shot 0.5, effects bus 0.5 and master 0.5, also 0.1.
    EXPECT_FLOAT_EQ(null.records()[0].volume, 0.5f * 0.4f * 0.5f);
    EXPECT_FLOAT_EQ(null.records()[1].volume, 0.8f * 0.5f * 0.5f * 0.5f);

    audio.SetMusicVolume(1.0f);
    // Bus levels reach a playing voice at once, here 0.5 * 1.0 * 0.5. The source's own volume is a
    // plain field, so a change to it is checked only after the next frame.
    EXPECT_FLOAT_EQ(null.VolumeOf(audio.musicVoice()), 0.25f);
    music.volume = 1.0f;
    RunFrames(1);
    EXPECT_FLOAT_EQ(null.VolumeOf(audio.musicVoice()), 0.5f);
    audio.SetMasterVolume(3.0f);  // clamped
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
}

// Uses a bare World with no audio service: playing has to be harmless there, and the source must
// not claim to be playing.
TEST(AudioSourceWithoutSystem, PlaysNothing) {
    World world;
    auto* source = world.CreateObject("S").AddComponent<AudioSource>();
    source->clip = AudioClipRef(AudioClip::Silence("audio/a.wav", 1));
    world.Frame(0.02f);
    source->Play();
    source->PlayOneShot(source->clip);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TheTraceListsSoundsStartedWithTheirFinalVolumeAndTheSourcesOwnClipStopping) {
    TraceCapture capture(world);
    audio.SetEffectsVolume(0.5f);
    SceneObject& hero = world.CreateObject("Hero");
    AudioSource& voice = MakeSource("Voice", longClip);
    voice.object().transform().SetParent(&hero.transform(), false);
    voice.loop = true;
    voice.volume = 0.8f;
    RunFrames(1);
    voice.Play();
    voice.PlayOneShot(shortClip, 0.5f);
    RunFrames(1);
    voice.Stop();
    voice.Stop();  // nothing left to stop
    std::vector<std::string> seen;
    for (const auto& r : capture.Records("sound")) seen.push_back(r.dump());
    // The logged volumes are 0.8 * 0.5 = 0.4 and, with the shot's factor, 0.2. The one-shot is
    // logged as not looping although its source loops, and Stop leaves it alone, so only the long
    // clip gets a stop line.
    EXPECT_EQ(seen, (std::vector<std::string>{
        R"({"frame":1,"t":0.0167,"type":"sound.play","clip":"audio/long.wav","object":"Hero/Voice","bus":"effects","volume":0.4,"loop":true})",
        R"({"frame":1,"t":0.0167,"type":"sound.play","clip":"audio/short.wav","object":"Hero/Voice","bus":"effects","volume":0.2,"loop":false})",
        R"({"frame":2,"t":0.0333,"type":"sound.stop","clip":"audio/long.wav","object":"Hero/Voice"})"}));
}

}  // namespace
}  // namespace pa::test
