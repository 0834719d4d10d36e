/*
 * Checks that music can be played without decoding a whole track. A clip opens a reader that hands
 * out samples piece by piece, and a music stream turns a clip into bytes in the device's format as
 * they are asked for, ending or looping. The reader is compared with a full decode of the same
 * track; the stream is judged by how many bytes it gives and how loud they are, since resampling
 * changes the exact samples. Clips or files with nothing to play must give a null reader or
 * stream.
 */
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/MusicStream.h"
#include "engine/core/ReadFile.h"
#include "WavBytes.h"

namespace pa::test {
namespace {

const std::filesystem::path MenuTrack = std::filesystem::path(PA_SOURCE_ASSETS) / "audio" / "music" / "menu.ogg";

// Read returns the frames it delivered and 0 at the end, which stops the loop. The last piece is
// usually short, so only the delivered part of the buffer is appended. Vorbis blocks are powers of
// two, so pieces of 777 frames keep crossing their edges.
std::vector<std::int16_t> ReadAll(SampleReader& reader) {
    std::vector<std::int16_t> all, piece(static_cast<size_t>(777 * reader.channels()));
    while (const int frames = reader.Read(piece.data(), 777))
        all.insert(all.end(), piece.begin(), piece.begin() + frames * reader.channels());
    return all;
}

// Music is read a piece at a time instead of decoded whole; what it reads has to be what the
// whole decode gives, and again after a rewind (a loop).
TEST(MusicStream, AnOggTrackReadInPiecesIsItsWholeDecodeAndRewinds) {
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(ReadFile(MenuTrack, bytes), "");
    // Decoded from separate bytes and not through the clip below, so that clip can still be
    // checked for never having been decoded whole.
    const auto whole = AudioClipLoader::Decode(bytes, ".ogg", "audio/music/menu.ogg");

    auto clip = AudioClipLoader::Load(MenuTrack, "audio/music/menu.ogg");
    auto reader = clip->OpenReader();
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->channels(), whole->channels);
    EXPECT_EQ(ReadAll(*reader), whole->samples());
    reader->Rewind();
    EXPECT_EQ(ReadAll(*reader), whole->samples());
    EXPECT_FALSE(clip->IsDecoded());  // streaming never decoded the clip whole
}

TEST(MusicStream, ATrackWhoseFileWentBadOpensNoReader) {
    const auto dir = std::filesystem::temp_directory_path() / ("pa-music-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(MenuTrack, dir / "menu.ogg");
    auto clip = AudioClipLoader::Load(dir / "menu.ogg", "audio/menu.ogg");
    // Spoiled after loading, so the clip already exists when its data turns out to be unreadable.
    WriteFile(dir / "menu.ogg", std::vector<std::uint8_t>(64, 7));
    EXPECT_EQ(clip->OpenReader(), nullptr);
    EXPECT_EQ(clip->OpenReader(), nullptr);  // and stays silent, without reading again
    EXPECT_TRUE(clip->samples().empty());
    std::filesystem::remove_all(dir);
}

// The device's bytes for `frames` frames of the clip, at the device's rate.
double DeviceBytes(size_t frames, int clipRate, int deviceRate, int deviceChannels) {
    // Half a second at 22050 Hz is 11025 frames; on a 44100 Hz stereo device that is 22050 frames
    // * 2 channels * 2 bytes = 88200 bytes. Starting from a double keeps the rate ratio from being
    // cut to a whole number.
    return static_cast<double>(frames) * deviceRate / clipRate * deviceChannels * 2;
}

TEST(MusicStream, ConvertsToTheDeviceAsItGoesEndingOrLooping) {
    struct Case {
        int clipRate, clipChannels, deviceRate, deviceChannels;
    };
    for (const Case c : {Case{22050, 1, 44100, 2}, Case{22050, 1, 22050, 1}, Case{44100, 2, 48000, 2},
                         Case{32000, 2, 22050, 1}}) {
        SCOPED_TRACE(testing::Message() << c.clipRate << "x" << c.clipChannels << " -> " << c.deviceRate << "x"
                                        << c.deviceChannels);
        const size_t frames = static_cast<size_t>(c.clipRate) / 2;  // half a second
        std::vector<std::int16_t> samples(frames * static_cast<size_t>(c.clipChannels));
        // The index is divided down to the frame, so both channels carry the same value and mixing
        // them to mono should keep the peak near 9000.
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(9000 * std::sin(static_cast<double>(i / static_cast<size_t>(c.clipChannels)) * 0.05));
        auto clip = AudioClip::FromSamples("tone", c.clipRate, c.clipChannels, samples);
        const double expected = DeviceBytes(frames, c.clipRate, c.deviceRate, c.deviceChannels);
        // 2048 frames of 16-bit samples, so a request never splits a frame.
        const int piece = 4096 * c.deviceChannels;

        auto once = MusicStream::Open(clip, c.clipRate, false, AUDIO_S16SYS, c.deviceChannels, c.deviceRate);
        ASSERT_TRUE(once);
        std::vector<std::uint8_t> out(static_cast<size_t>(piece));
        double total = 0;
        int peak = 0;
        while (!once->finished()) {
            const int got = once->Fill(out.data(), piece);
            ASSERT_LE(got, piece);
            total += got;
            for (int i = 0; i + 1 < got; i += 2) {
                std::int16_t v;
                std::memcpy(&v, &out[static_cast<size_t>(i)], 2);
                peak = std::max(peak, std::abs(static_cast<int>(v)));
            }
            ASSERT_LT(total, expected * 2) << "a track that does not loop has to end";
        }
        // All of it, and behind it at most the converter's block of silence (4096 bytes).
        EXPECT_GE(total, expected * 0.995);
        // The last term allows another 20 ms of the clip. In the first case the limit is 88200 +
        // 4096 + 3528 = 95824 bytes.
        EXPECT_LE(total, expected + 4096 + DeviceBytes(static_cast<size_t>(c.clipRate) / 50, c.clipRate,
                                                       c.deviceRate, c.deviceChannels));
        EXPECT_NEAR(peak, 9000, 1000);  // the tone, not silence

        auto looped = MusicStream::Open(clip, c.clipRate, true, AUDIO_S16SYS, c.deviceChannels, c.deviceRate);
        ASSERT_TRUE(looped);
        // Runs through about three lengths of the clip. Each request must be filled completely,
        // including those that cross the seam between the end and the start.
        for (double played = 0; played < expected * 3; played += piece) {
            ASSERT_EQ(looped->Fill(out.data(), piece), piece);
            ASSERT_FALSE(looped->finished());
        }
    }
}

// Looping is requested on purpose: with no frames to go back to, such a stream could never fill a
// request, so none may be opened.
TEST(MusicStream, AClipWithNothingToPlayOpensNoStream) {
    auto empty = AudioClip::FromSamples("empty", 22050, 1, {});
    EXPECT_EQ(MusicStream::Open(empty, 22050, true, AUDIO_S16SYS, 2, 44100), nullptr);
    EXPECT_EQ(MusicStream::Open(nullptr, 22050, true, AUDIO_S16SYS, 2, 44100), nullptr);
}

}  // namespace
}  // namespace pa::test
