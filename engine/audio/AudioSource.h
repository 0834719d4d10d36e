#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace pa {

// Plays clips from an object: one current clip (Play, Stop, loop) and any number of
// overlapping one-shots.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnStart = false;
    bool music = false;  // played on the music stream instead of a channel

    void Play();
    void Stop();
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
    bool isPlaying() const;

    static void Describe(TypeBuilder<AudioSource>& t);

    void OnStart() override;
    void OnDisable() override;

private:
    int channel_ = -1;
    double startedAt_ = -1;
};

}  // namespace pa
