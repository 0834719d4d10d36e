#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace pa {

class AudioSystem;

// Plays clips from an object: one current clip (Play, Stop, loop) and any number of
// overlapping one-shots. A music source plays its clip on the world's one music stream, so
// starting it stops whatever music was playing. Disabling or destroying the source silences
// everything it started. Without an AudioSystem in the world it plays nothing.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnStart = false;
    bool music = false;  // played on the music stream instead of a channel

    // Plays `clip` from its start (again, if it was playing).
    void Play();
    // Plays `clip` from its start unless it is sounding: music that another source's track
    // silenced comes back, music still playing goes on.
    void PlayIfSilent();
    void Stop();
    // Plays `oneShot` once beside whatever this source is playing; `clip` is not changed.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
    // Whether `clip` (not a one-shot) is sounding.
    bool isPlaying() const;

    static void Describe(TypeBuilder<AudioSource>& t);

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    AudioSystem* System() const;
    void TraceStop() const;

    std::uint64_t voice_ = 0;
    float playingVolume_ = 1;  // the volume `voice_` was last given
};

}  // namespace pa
