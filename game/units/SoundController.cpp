#include "game/units/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace pa::game {

void SoundController::Describe(TypeBuilder<SoundController>& t) { t.Field("speaker", &SoundController::speaker); }

void SoundController::PlayRandomizedSound(const std::vector<AudioClipRef>& sounds) {
    const int n = static_cast<int>(sounds.size());
    if (n == 0) return;
    // No memory of earlier picks: the same clip may well come twice in a row.
    const AudioClipRef& clip = sounds[static_cast<size_t>(Picks().Range(0, n))];
    if (speaker && clip) speaker->PlayOneShot(clip, 1);
}

Random& SoundController::Picks() { return world().random(); }

PA_REGISTER_COMPONENT(SoundController)

}  // namespace pa::game
