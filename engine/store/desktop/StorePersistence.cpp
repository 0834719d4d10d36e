#include "engine/store/StorePersistence.h"

namespace pa {

// SQLite's own sync (synchronous = FULL) already made every commit durable, and the file is
// all there is.
std::optional<std::map<std::string, int>> PersistedStoreValues() { return std::nullopt; }
void PersistStoreOpened(const std::map<std::string, int>&) {}
bool PersistStoreWrite(std::uint64_t, const std::string&, std::optional<int>) { return true; }
bool PersistStoreReplaced(std::uint64_t, const std::map<std::string, int>&) { return true; }
void PollStorePersistence(SaveStatus&) {}

}  // namespace pa
