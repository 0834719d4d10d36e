#pragma once

#include "game/skills/Skill.h"

namespace pa::game {

// The strike's hit with a skill sound of its own, heard before the unit's usual skill sound.
class SmashSkill : public Skill {
public:
    static void Describe(TypeBuilder<SmashSkill>& t) { t.Inherit<Skill>(); }

protected:
    void CoreSkill() override { Smash(); }

private:
    void Smash();
};

}  // namespace pa::game
