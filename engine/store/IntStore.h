#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/WorldService.h"
#include "engine/store/StoreError.h"

namespace pa {

class SqliteDatabase;
class SaveStatus;
class SqliteStatement;
class Trace;

// What the game saves between runs: integers by string key, in one SQLite file. Every write is
// committed and synced to disk before SetInt returns, so a crash or power cut right after a
// save loses nothing. Keys are stored exactly as given.
//
// Add it to a world as a service so that components reach it with world.Service<IntStore>().
//
// Errors: opening throws StoreError when the location cannot be used. A read or write that
// fails later (disk full, file locked by another running copy of the game, I/O error) throws
// StoreError too; the stored value is then unchanged.
class IntStore : public WorldService {
public:
    static constexpr const char* FileName = "store.sqlite3";
    static constexpr std::chrono::milliseconds DefaultBusyTimeout{2000};

    // Opens the store in `directory`, creating the folder and the file when missing. A file
    // that is not a sound store of ours (not a database, failing its check, other tables) is
    // set aside under a timestamped name — never deleted — with a warning in `log` naming both
    // paths, and a fresh store is started. Throws StoreError when the folder cannot be created
    // or written, or the file is held by another process for longer than `busyTimeout`.
    static std::unique_ptr<IntStore> Open(const std::filesystem::path& directory, Log& log,
                                          std::chrono::milliseconds busyTimeout = DefaultBusyTimeout);
    // The same store kept in memory only, gone with the object: for tests of other modules.
    static std::unique_ptr<IntStore> InMemory();

    ~IntStore() override;
    IntStore(const IntStore&) = delete;
    IntStore& operator=(const IntStore&) = delete;

    // The stored value, or `defaultValue` when the key was never set (or was deleted).
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    // Every key and its value, as a reload would find them.
    std::map<std::string, int> Values() const;
    // Makes `values` the whole content of the store, in one transaction: on an error nothing
    // changed. Counts as one committed write.
    void ReplaceAll(const std::map<std::string, int>& values);

    // The database file; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }
    // The values set through this object since it was opened, the last one per key (deleted
    // keys drop out): what a run saved, for its summary.
    const std::map<std::string, int>& writes() const { return writes_; }
    // The values whose latest write through this object failed and that no later write or
    // delete of the key replaced: what a run could not keep (a full disk, a lock held to the
    // end), for its summary and exit code.
    const std::map<std::string, int>& unsaved() const { return unsaved_; }

    // Reads, writes and deletes (and their errors) go to `trace` from now on; none stops that.
    void TraceInto(Trace* trace) { trace_ = trace; }
    // Committed writes are counted into `status`, with when they became durable; a write that
    // fails reports a failure there, and the next one that is durable at once its recovery.
    void ReportInto(SaveStatus* status) { status_ = status; }

private:
    IntStore(std::unique_ptr<SqliteDatabase> db, std::filesystem::path file);
    static std::unique_ptr<SqliteDatabase> Connect(const std::string& target, bool onDisk,
                                                   std::chrono::milliseconds busyTimeout,
                                                   std::string& damage);
    std::string Where() const;
    void Load(const std::map<std::string, int>& values);
    void Committed(const std::string& key, std::optional<int> value);
    void FailedWrite();
    void TraceCall(const char* type, const std::string& key, std::optional<int> value = std::nullopt,
                   const char* error = nullptr) const;

    // The statements are declared after the connection so that they are finalized before it.
    std::unique_ptr<SqliteDatabase> db_;
    std::unique_ptr<SqliteStatement> get_, set_, has_, delete_;
    std::filesystem::path file_;
    std::map<std::string, int> writes_;
    std::map<std::string, int> unsaved_;
    Trace* trace_ = nullptr;
    SaveStatus* status_ = nullptr;
};

}  // namespace pa
