#pragma once

namespace pa {

// Makes what the store has committed outlast the process or the page. On the desktop there is
// nothing more to do: SQLite has synced the file to disk before a commit returns. In a browser
// the file lives in memory, and this copies the data folder into IndexedDB (one transaction,
// queued behind one already under way); the page's Module.paSaves says how far that got.
// IntStore calls it after every committed write; the page also calls it when it is hidden.
void PersistStoreWrites();

}  // namespace pa
