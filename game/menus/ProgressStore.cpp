/*
 * Gives the menus integer reads and writes on the world's IntStore. Both go through Of, so either
 * one throws when the service is missing.
 */
#include "game/menus/ProgressStore.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/store/IntStore.h"
#include "game/state/UniversalFunction.h"

namespace pa::game {

IntStore& ProgressStore::Of(World& world) {
    IntStore* store = world.Service<IntStore>();
    if (!store) throw std::logic_error("the menus need the persistent store: the world has no IntStore service");
    return *store;
}

int ProgressStore::Read(World& world, const std::string& key) {
    // A key with nothing stored reads as the default.
    return Of(world).GetInt(key, ProgressKeys::defaultValue);
}

void ProgressStore::Write(World& world, const std::string& key, int value) {
    Of(world).SetInt(key, value);
}

}  // namespace pa::game
