#pragma once

#include "engine/core/LayerMask.h"
#include "game/ai/HeroAI.h"
#include "game/units/CombatArena.h"

namespace pa::test {

// The AI tests' units stand on a layer of their own, so that their searches (which do not skip
// the searching unit) never find themselves or each other.
inline constexpr int EnemyLayer = 7;

inline game::HeroAI& AddAI(const UnitRig& u, LayerMask targets) {
    auto* ai = u.root->AddComponent<game::HeroAI>();
    ai->mainController = Ref<game::UnitController>(u.controller);
    ai->targetLayers = targets;
    return *ai;
}

}  // namespace pa::test
