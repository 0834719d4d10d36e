/*
 * Exposes the marker's three references as named fields; DuelOperator reads them to place both
 * heroes and frame the player's camera.
 */
#include "game/level/ArenaSpawnPointInformer.h"

namespace pa::game {

void ArenaSpawnPointInformer::Describe(TypeBuilder<ArenaSpawnPointInformer>& t) {
    t.Field("playerSpawnPoint", &ArenaSpawnPointInformer::playerSpawnPoint);
    t.Field("enemySpawnPoint", &ArenaSpawnPointInformer::enemySpawnPoint);
    t.Field("playerCamera", &ArenaSpawnPointInformer::playerCamera);
}

PA_REGISTER_COMPONENT(ArenaSpawnPointInformer)

}  // namespace pa::game
