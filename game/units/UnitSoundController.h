#pragma once

#include "game/units/SoundController.h"

namespace pa::game {

// A unit's voice and effects: strikes, grunts, skills, steps and whatever else its animations
// call for.
class UnitSoundController : public SoundController {
public:
    std::vector<AudioClipRef> strikeSounds;
    std::vector<AudioClipRef> gruntSounds;
    std::vector<AudioClipRef> skillSounds;
    std::vector<AudioClipRef> stepSounds;
    std::vector<AudioClipRef> otherSounds;

    void PlayAttackEffectSound() { PlayRandomizedSound(strikeSounds); }
    void PlayAttackVoiceSound() { PlayRandomizedSound(gruntSounds); }
    void PlaySkillAttackSound() { PlayRandomizedSound(skillSounds); }
    void PlayStepAttackSound() { PlayRandomizedSound(stepSounds); }
    void PlayOtherSound() { PlayRandomizedSound(otherSounds); }

    static void Describe(TypeBuilder<UnitSoundController>& t);
};

}  // namespace pa::game
