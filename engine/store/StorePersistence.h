#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace pa {

class SaveStatus;

// Makes what a store kept in a file has committed outlast the process or the page. On the
// desktop there is nothing more to do: SQLite has synced the file before a commit returns. In
// a browser the file lives in memory, and every committed write is handed to the page's own
// store of integers in IndexedDB (engine/store/web/browser-store.js), which answers for it.

// What the platform kept apart from the store's file, read before the game started, for the
// store to start from; nullopt when the file itself is what was kept (the desktop; a browser
// whose saves are still in the file of an older version of the game).
std::optional<std::map<std::string, int>> PersistedStoreValues();

// The store opened and holds `values`; what the platform keeps must hold the same.
void PersistStoreOpened(const std::map<std::string, int>& values);

// After committed write `number` (value nullopt: the key was deleted). True when that write
// is durable already.
bool PersistStoreWrite(std::uint64_t number, const std::string& key, std::optional<int> value);

// After committed write `number` replaced everything with `values` (an import). True when
// durable already.
bool PersistStoreReplaced(std::uint64_t number, const std::map<std::string, int>& values);

// Hands what the platform's persistence found since the last frame (writes made durable,
// failures, recoveries) to `status`.
void PollStorePersistence(SaveStatus& status);

}  // namespace pa
