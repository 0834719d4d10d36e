#pragma once

#include <vector>

#include "../units/CombatArena.h"
#include "game/skills/Ballistic.h"
#include "game/skills/Hook.h"
#include "game/skills/HookSkill.h"
#include "game/skills/HookVisual.h"
#include "game/skills/RocketSkill.h"
#include "game/skills/ThrowSkill.h"

namespace pa::test {

// A projectile: a body without gravity carrying a closed trigger and the Ballistic on its root,
// and its small solid collider on a child.
TemplateRef ProjectileTemplate(float triggerRadius = 0.3f);
// A hook built the same way, and the visual it clones: a rope and a HookVisual whose eat
// trigger is "eat".
TemplateRef HookTemplate(bool canEat, float triggerRadius = 0.4f);
TemplateRef HookVisualTemplate();

// The launch point of a unit's projectile skills: in front of it at chest height.
Transform& AddSpawn(CombatArena& arena, UnitRig& unit, const Vec3& local = Vec3(0, 1, 1));

game::ThrowSkill& AddThrowSkill(CombatArena& arena, UnitRig& unit);
game::RocketSkill& AddRocketSkill(CombatArena& arena, UnitRig& unit);
game::HookSkill& AddHookSkill(CombatArena& arena, UnitRig& unit, bool canEat);

// The live components of class T in the arena, in creation order.
template <class T>
std::vector<T*> AllOf(CombatArena& arena) {
    return arena.world.FindActive<T>();
}

}  // namespace pa::test
