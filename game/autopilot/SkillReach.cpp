#include "game/autopilot/SkillReach.h"

#include "game/skills/DashSkill.h"
#include "game/skills/HookSkill.h"
#include "game/skills/RocketSkill.h"
#include "game/skills/ThrowSkill.h"

namespace pa::game {

SkillReach SkillReach::Of(const Skill& skill) {
    // Distances from the user's centre to the foe's nearest surface. A dash lunges a few metres;
    // a hook flies far, but a far bite pulls the thrower far, so it is kept for foes within
    // nine; a volley of rockets goes far but fans out, and a thrown bomb comes down some eight
    // metres off. The melee skills (strike, smash) reach as far as a
    // strike. What carries the user needs floor over all of its carry, which is longer than
    // its reach: a dash overshoots its foe, a hook pulls towards where it bit.
    if (dynamic_cast<const DashSkill*>(&skill)) return {1.5f, 5, 8, true, 12};
    if (dynamic_cast<const HookSkill*>(&skill)) return {3, 9, 6, true, 10};
    if (dynamic_cast<const RocketSkill*>(&skill)) return {1.5f, 11, 10, false};
    if (dynamic_cast<const ThrowSkill*>(&skill)) return {2.5f, 8, 6, false};
    return {};
}

}  // namespace pa::game
