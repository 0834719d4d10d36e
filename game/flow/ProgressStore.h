#pragma once

#include <optional>
#include <string>

namespace pa {
class World;
}  // namespace pa

namespace pa::game {

// The one door of game code to the persistent store: progress, settings and hints are all read
// and written here, never through the world's IntStore directly.
//
// A store that fails to read or write (locked by another program, a full disk) is logged and
// play goes on: a failed read gives the fallback, a refused write is kept by PendingProgress,
// seen by every read of its key, and written again until the store takes it. No StoreError
// leaves the door. A world without an IntStore (or without the pending writes that
// InstallPlayServices adds) is a set-up fault: a std::logic_error names what is missing.
struct ProgressStore {
    // Whether the world has a store at all; a test's bare world may have none.
    static bool Present(World& world);

    // The value of `key`: a write still waiting, else the stored value, else `fallback` (which
    // is also what a failed read gives). Progress keys fall back on ProgressKeys::defaultValue.
    static int Read(World& world, const std::string& key);
    static int Read(World& world, const std::string& key, int fallback);
    // As Read, but none when the store could not be read, for a caller that must not act on a
    // value it does not know (raising a record it cannot compare with).
    static std::optional<int> ReadKnown(World& world, const std::string& key, int fallback);

    // Stores `value` under `key`, now or, when the store refuses, at a later retry.
    static void Write(World& world, const std::string& key, int value);
    // False while a refused write of `key` waits for its retry; true once the store took the
    // latest one (how durable the store's own copy is, is the store's to say).
    static bool Saved(World& world, const std::string& key);
};

}  // namespace pa::game
