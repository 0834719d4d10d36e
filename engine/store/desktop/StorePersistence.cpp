#include "engine/store/StorePersistence.h"

namespace pa {

// SQLite's own sync (synchronous = FULL) already made the commit durable.
void PersistStoreWrites() {}

}  // namespace pa
