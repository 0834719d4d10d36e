#include "game/flow/ProgressStore.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/store/IntStore.h"
#include "game/flow/PendingProgress.h"
#include "game/state/UniversalFunction.h"

namespace pa::game {

IntStore& ProgressStore::Of(World& world) {
    IntStore* store = world.Service<IntStore>();
    if (!store) throw std::logic_error("the menus need the persistent store: the world has no IntStore service");
    return *store;
}

int ProgressStore::Read(World& world, const std::string& key) {
    IntStore& store = Of(world);
    if (auto pending = PendingProgress::Of(world).Find(key)) return *pending;
    try {
        return store.GetInt(key, ProgressKeys::defaultValue);
    } catch (const StoreError& e) {
        // A menu that cannot read goes on as a fresh game would; the next read asks again.
        world.log().Error("cannot read " + key + ": " + e.what());
        return ProgressKeys::defaultValue;
    }
}

void ProgressStore::Write(World& world, const std::string& key, int value) {
    IntStore& store = Of(world);
    PendingProgress& pending = PendingProgress::Of(world);
    try {
        store.SetInt(key, value);
        // An older value still waiting would otherwise overwrite this one on its retry.
        pending.Forget(key);
    } catch (const StoreError& e) {
        world.log().Error("cannot save " + key + " now, will try again: " + e.what());
        pending.Keep(key, value);
    }
}

}  // namespace pa::game
