#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace pa {
class AudioSource;
class Random;
}

namespace pa::game {

// Base of the sound controllers: plays one clip, picked at random from a list, as a one-shot on
// its speaker, so repeated effects do not all sound alike and overlapping ones are all heard.
class SoundController : public Component {
public:
    Ref<AudioSource> speaker;

    static void Describe(TypeBuilder<SoundController>& t);

protected:
    void PlayRandomizedSound(const std::vector<AudioClipRef>& sounds);
    // Where the picks come from: the world's random numbers, unless a controller keeps its own.
    virtual Random& Picks();
};

}  // namespace pa::game
