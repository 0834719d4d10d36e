#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/GameServices.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/IntStore.h"

namespace pa::test {

// Puts progress values into the store of a data folder before a game run starts on it, as a
// player's earlier runs would have left them (e.g. "shore-current-level" = 2).
inline void SaveProgress(const std::filesystem::path& dataFolder, const std::map<std::string, int>& values) {
    Log log;
    auto store = IntStore::Open(dataFolder, log);
    for (const auto& [key, value] : values) store->SetInt(key, value);
}

// A store in memory for a bare world, with the game's services beside it (the pending saves
// every read and write of the game goes through): what a screen needs of a played world.
inline IntStore& AddStore(World& world) {
    IntStore& store = world.AddService(IntStore::InMemory());
    InstallGameServices(world);
    return store;
}

}  // namespace pa::test
