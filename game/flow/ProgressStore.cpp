/*
 * Serves integer reads and writes from two places, the writes waiting in PendingProgress and the
 * world's IntStore. A read asks PendingProgress first and reaches the store only when nothing
 * waits under the key. A write goes the other way: the store first, and PendingProgress only when
 * the store throws StoreError.
 */
#include "game/flow/ProgressStore.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/store/IntStore.h"
#include "game/flow/PendingProgress.h"
#include "game/state/UniversalFunction.h"

namespace pa::game {

namespace {
IntStore& StoreOf(World& world) {
    IntStore* store = world.Service<IntStore>();
    if (!store) throw std::logic_error("the game needs the persistent store: the world has no IntStore service");
    return *store;
}
}  // namespace

bool ProgressStore::Present(World& world) { return world.Service<IntStore>() != nullptr; }

int ProgressStore::Read(World& world, const std::string& key) {
    return Read(world, key, ProgressKeys::defaultValue);
}

int ProgressStore::Read(World& world, const std::string& key, int fallback) {
    // A failed read and a missing key look the same from here; a caller that must tell them apart
    // needs ReadKnown.
    return ReadKnown(world, key, fallback).value_or(fallback);
}

std::optional<int> ProgressStore::ReadKnown(World& world, const std::string& key, int fallback) {
    IntStore& store = StoreOf(world);
    if (auto pending = PendingProgress::Of(world).Find(key)) return *pending;
    try {
        return store.GetInt(key, fallback);
    } catch (const StoreError& e) {
        // The game goes on as a fresh one would; the next read asks again.
        world.log().Error("cannot read " + key + ": " + e.what());
        return std::nullopt;
    }
}

void ProgressStore::Write(World& world, const std::string& key, int value) {
    IntStore& store = StoreOf(world);
    // Both services are fetched before the try, so a missing one throws before anything is stored.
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

bool ProgressStore::Saved(World& world, const std::string& key) {
    // A key that was never written counts as saved too.
    return !PendingProgress::Of(world).Find(key).has_value();
}

}  // namespace pa::game
