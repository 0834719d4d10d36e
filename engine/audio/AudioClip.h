#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SampleReader.h"
#include "engine/core/Asset.h"

namespace pa {

// A sound loaded from the asset folder (WAV or OGG) as 16-bit samples. The decoded form does not
// depend on any sound device, so clips load the same headless.
//
// A clip read from a file knows its length, rate and channels from the file's header and
// decodes its samples the first time they are asked for: a level scene names the music of
// every level, and only the track that plays is ever decoded (headless, none is). Music reads
// an Ogg clip through OpenReader, which decodes from the file's bytes as it plays, so a track
// is never held decoded at all.
class AudioClip : public Asset {
public:
    float length = 0;  // seconds
    int sampleRate = 0;
    int channels = 0;

    // Interleaved samples, decoded now if they were not yet. Empty when decoding failed; the
    // failure is reported once, on the standard error stream, naming the file.
    const std::vector<std::int16_t>& samples() const;
    bool IsDecoded() const { return !decode_; }

    // The clip's frames from the start, read a piece at a time; valid while the clip lives.
    // Decoded samples are read where they are; an Ogg file not decoded yet is decoded as it is
    // read. Null when the clip has no samples or cannot be read (said once on the standard
    // error stream, as for samples()).
    std::unique_ptr<SampleReader> OpenReader() const;

    // A clip made in code (tests, generated sounds); `length` follows from the samples.
    static std::shared_ptr<AudioClip> FromSamples(std::string path, int sampleRate, int channels,
                                                  std::vector<std::int16_t> samples);
    // `seconds` of mono silence at 22050 Hz: a stand-in clip for tests of code that plays sounds.
    static std::shared_ptr<AudioClip> Silence(std::string path, float seconds);

    // A clip whose samples `decode` makes when they are first asked for; it may throw a
    // ContentError.
    // `stream`, when given, opens a reader that decodes as it goes (it may throw a
    // ContentError too); without one, a reader reads the decoded samples.
    using Decoder = std::function<std::vector<std::int16_t>()>;
    using Streamer = std::function<std::unique_ptr<SampleReader>()>;
    static std::shared_ptr<AudioClip> Deferred(std::string path, int sampleRate, int channels, float length,
                                               Decoder decode, Streamer stream = {});

    // A clip whose file is not here yet: in the browser a track is fetched when it first plays
    // instead of before the menu (engine/audio/web/LateClip.cpp). `arrive` answers null while
    // the file is on its way, and once it is here the clip read from it (a clip with no samples
    // when it could not be had). Such a clip has no samples, rate or length of its own; the
    // mixer asks each frame while a track waits for it.
    using Arrival = std::function<std::shared_ptr<const AudioClip>()>;
    static std::shared_ptr<AudioClip> Arriving(std::string path, Arrival arrive);
    bool arriving() const { return static_cast<bool>(arrive_); }
    // The clip read from the arrived file; null while it is on its way, and for a clip that is
    // not arriving. A file that could not be had is asked for again the next time.
    std::shared_ptr<const AudioClip> Arrived() const;

private:
    mutable std::vector<std::int16_t> samples_;
    mutable Decoder decode_;
    mutable Streamer stream_;
    Arrival arrive_;
    mutable std::shared_ptr<const AudioClip> arrived_;
};

using AudioClipRef = AssetRef<AudioClip>;

}  // namespace pa
