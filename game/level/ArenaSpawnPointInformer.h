#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

// Marks a duel arena: where, and facing which way, the two chosen heroes appear. Data only.
class ArenaSpawnPointInformer : public Component {
public:
    Ref<Transform> playerSpawnPoint;
    Ref<Transform> enemySpawnPoint;

    static void Describe(TypeBuilder<ArenaSpawnPointInformer>& t);
};

}  // namespace pa::game
