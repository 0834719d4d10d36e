#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

namespace pa::game {

// Marks a duel arena: where, and facing which way, the two chosen heroes appear. Data only.
//
// `playerCamera` (optional) frames the arena for the player: the marker's local position and
// rotation, read as relative to the hero, replace those of the player hero's camera point. The
// heroes' own point is set for levels where foes come near; across an arena it would put the
// waiting opponent high up, under the objective tracker.
class ArenaSpawnPointInformer : public Component {
public:
    Ref<Transform> playerSpawnPoint;
    Ref<Transform> enemySpawnPoint;
    Ref<Transform> playerCamera;

    static void Describe(TypeBuilder<ArenaSpawnPointInformer>& t);
};

}  // namespace pa::game
