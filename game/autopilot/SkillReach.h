#pragma once

namespace pa::game {

class Skill;

// When a skill is worth using against a foe, by what the skill does: how far the foe's nearest
// surface may be, how squarely the user must face it, and whether the skill carries the user
// forward (a dash, a hook that pulls its thrower), so that the way there must be safe ground.
struct SkillReach {
    float minDistance = 0;
    float maxDistance = 1.4f;
    float facing = 30;  // degrees either side
    bool movesUser = false;
    float carry = 0;  // how far such a skill may carry the user: all of it must be floor

    static SkillReach Of(const Skill& skill);
};

}  // namespace pa::game
