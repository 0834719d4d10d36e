#include "engine/store/IntStore.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "engine/run/Trace.h"
#include "engine/store/DamagedFile.h"
#include "engine/store/SaveStatus.h"
#include "engine/store/SqliteDatabase.h"
#include "engine/store/StorePersistence.h"

namespace pa {

namespace {

// The one table. Its text is compared with what an existing file holds, so that any other
// layout (a foreign file that happens to sit at our path) is recognised and set aside.
constexpr const char* TableSql =
    "CREATE TABLE ints (key TEXT PRIMARY KEY NOT NULL, "
    "value INTEGER NOT NULL CHECK (value BETWEEN -2147483648 AND 2147483647)) "
    "STRICT, WITHOUT ROWID";
constexpr int SchemaVersion = 1;

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

// Why an existing file does not hold our table, or "" when it does or holds nothing yet.
std::string SchemaProblem(SqliteDatabase& db, bool& fresh) {
    // SQLite's own tables (sqlite_stat1 after an ANALYZE by any client, and the like) say
    // nothing about whose file it is: a store that gained one is still a sound store.
    auto objects = db.Rows("SELECT type, name, sql FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    fresh = objects.empty();
    if (fresh) return {};
    if (objects.size() == 1 && objects[0][0] == "table" && objects[0][1] == "ints" &&
        objects[0][2] == TableSql) {
        const std::string version = db.Text("PRAGMA user_version");
        if (version == std::to_string(SchemaVersion)) return {};
        return "it has an unknown store version " + version;
    }
    std::string names;
    for (const auto& o : objects) names += (names.empty() ? "" : ", ") + o[1];
    return "its tables are not those of a store (" + names + ")";
}

// Why an existing file cannot be used as it is, or "" when it can. Looked at through a
// read-only connection: a writing one would checkpoint or delete the journal when it closes,
// and a file that turns out damaged must be set aside exactly as it was found.
std::string Inspect(const std::string& target, std::chrono::milliseconds busyTimeout) {
    SqliteDatabase inspection(target, SqliteDatabase::Mode::ReadOnly);
    inspection.SetBusyTimeout(busyTimeout);
    // The whole check, not the quick one: a page whose keys are out of order passes the quick
    // check, and a lookup then misses a value that is there (found by fuzzing the store).
    const std::string check = inspection.Text("PRAGMA integrity_check");
    if (check != "ok") return "it failed its integrity check: " + check;
    bool empty = false;  // the writing connection decides what to create
    return SchemaProblem(inspection, empty);
}

}  // namespace

std::unique_ptr<SqliteDatabase> IntStore::Connect(const std::string& target, bool onDisk,
                                                  std::chrono::milliseconds busyTimeout,
                                                  std::string& damage) {
    std::error_code ec;
    try {
        if (onDisk && std::filesystem::exists(target, ec)) {
            try {
                damage = Inspect(target, busyTimeout);
            } catch (const SqliteError& e) {
                if (!e.MeansInterruptedTransaction()) throw;
                // Only the very first start writes through a rollback journal, to switch the
                // new file to WAL. Cut short by a crash or power cut, it leaves a journal that
                // a writing connection rolls back to the file as it was before.
                SqliteDatabase recovery(target);
                recovery.SetBusyTimeout(busyTimeout);
                recovery.Text("PRAGMA schema_version");
                damage = Inspect(target, busyTimeout);
            }
            if (!damage.empty()) return nullptr;
        }
        auto db = std::make_unique<SqliteDatabase>(target);
        db->SetBusyTimeout(busyTimeout);
        bool fresh = false;
        damage = SchemaProblem(*db, fresh);
        if (!damage.empty()) return nullptr;
        if (onDisk) {
            // WAL with full syncs: a commit is on disk when it returns, and a crash in the
            // middle of a write leaves the last committed state.
            const std::string mode = db->Text("PRAGMA journal_mode = WAL");
            if (mode != "wal")
                throw StoreError("cannot use write-ahead logging for the store " + target +
                                 " (its journal mode stays \"" + mode + "\")");
            db->Exec("PRAGMA synchronous = FULL");
        }
        // Written on every start even when nothing changes, so that a folder or file that
        // cannot be written fails now rather than at the first save.
        db->Exec("BEGIN IMMEDIATE");
        try {
            if (fresh) db->Exec(TableSql);
            db->Exec("PRAGMA user_version = " + std::to_string(SchemaVersion));
            db->Exec("COMMIT");
        } catch (const SqliteError&) {
            try {
                db->Exec("ROLLBACK");
            } catch (const SqliteError&) {
                // Nothing was committed either way; the first failure is the one to report.
            }
            throw;
        }
        return db;
    } catch (const SqliteError& e) {
        if (e.MeansDamagedFile()) {
            damage = e.what();
            return nullptr;
        }
        throw StoreError("cannot use the store " + target + ": " + e.what());
    }
}

IntStore::IntStore(std::unique_ptr<SqliteDatabase> db, std::filesystem::path file)
    : db_(std::move(db)), file_(std::move(file)) {
    try {
        get_ = std::make_unique<SqliteStatement>(*db_, "SELECT value FROM ints WHERE key = ?1");
        set_ = std::make_unique<SqliteStatement>(
            *db_,
            "INSERT INTO ints (key, value) VALUES (?1, ?2) "
            "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        has_ = std::make_unique<SqliteStatement>(*db_, "SELECT 1 FROM ints WHERE key = ?1");
        delete_ = std::make_unique<SqliteStatement>(*db_, "DELETE FROM ints WHERE key = ?1");
    } catch (const SqliteError& e) {
        throw StoreError("cannot use the store " + Where() + ": " + e.what());
    }
}

IntStore::~IntStore() = default;

std::unique_ptr<IntStore> IntStore::Open(const std::filesystem::path& directory, Log& log,
                                         std::chrono::milliseconds busyTimeout) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec || !std::filesystem::is_directory(directory))
        throw StoreError("cannot create the data folder " + directory.string() + ": " +
                         (ec ? ec.message() : "a file of that name is in the way"));

    // SQLite's own words for these ("unable to open database file") would not say what to fix.
    if (access(directory.c_str(), W_OK | X_OK) != 0)
        throw StoreError("the data folder " + directory.string() + " is not writable: " +
                         std::strerror(errno));
    const std::filesystem::path file = directory / FileName;
    if (std::filesystem::is_directory(file, ec))
        throw StoreError("cannot use the store " + file.string() + ": it is a folder");
    if (std::filesystem::exists(file, ec) && access(file.c_str(), R_OK | W_OK) != 0)
        throw StoreError("the store " + file.string() + " is not writable: " + std::strerror(errno));
    std::string damage;
    auto db = Connect(file.string(), true, busyTimeout, damage);
    if (!db) {
        const std::filesystem::path aside = SetAsideDamagedFile(file);
        log.Warning("the store " + file.string() + " could not be used (" + damage +
                    "); it was moved to " + aside.string() + " and a fresh store was started");
        db = Connect(file.string(), true, busyTimeout, damage);
        if (!db) throw StoreError("a fresh store at " + file.string() + " is unusable: " + damage);
    }
    std::unique_ptr<IntStore> store(new IntStore(std::move(db), file));
    // In a browser the file starts empty, and what was kept lives apart from it.
    if (auto kept = PersistedStoreValues()) store->Load(*kept);
    PersistStoreOpened(store->Values());
    return store;
}

std::unique_ptr<IntStore> IntStore::InMemory() {
    std::string damage;
    auto db = Connect(":memory:", false, DefaultBusyTimeout, damage);
    if (!db) throw StoreError("cannot start an in-memory store: " + damage);
    return std::unique_ptr<IntStore>(new IntStore(std::move(db), {}));
}

std::string IntStore::Where() const { return file_.empty() ? "in memory" : file_.string(); }

void IntStore::TraceCall(const char* type, const std::string& key, std::optional<int> value,
                         const char* error) const {
    Trace::Fields fields = {{"key", key}};
    if (value) fields["value"] = *value;
    if (error) fields["error"] = error;
    trace_->Write(type, std::move(fields));
}

int IntStore::GetInt(const std::string& key, int defaultValue) const {
    try {
        get_->Bind(1, key);
        int value = get_->Run().value_or(defaultValue);
        if (trace_) TraceCall("store.read", key, value);
        return value;
    } catch (const SqliteError& e) {
        StoreError error("cannot read " + Quoted(key) + " from the store " + Where() + ": " + e.what());
        if (trace_) TraceCall("store.read", key, std::nullopt, error.what());
        throw error;
    }
}

void IntStore::SetInt(const std::string& key, int value) {
    try {
        set_->Bind(1, key);
        set_->Bind(2, value);
        set_->Run();
    } catch (const SqliteError& e) {
        StoreError error("cannot save " + Quoted(key) + " = " + std::to_string(value) + " in the store " +
                         Where() + ": " + e.what());
        if (trace_) TraceCall("store.write", key, value, error.what());
        unsaved_[key] = value;
        FailedWrite();
        throw error;
    }
    if (trace_) TraceCall("store.write", key, value);
    writes_[key] = value;
    unsaved_.erase(key);
    Committed(key, value);
}

bool IntStore::HasKey(const std::string& key) const {
    try {
        has_->Bind(1, key);
        return has_->Run().has_value();
    } catch (const SqliteError& e) {
        throw StoreError("cannot look up " + Quoted(key) + " in the store " + Where() + ": " +
                         e.what());
    }
}

void IntStore::DeleteKey(const std::string& key) {
    try {
        delete_->Bind(1, key);
        delete_->Run();
    } catch (const SqliteError& e) {
        StoreError error("cannot delete " + Quoted(key) + " from the store " + Where() + ": " + e.what());
        if (trace_) TraceCall("store.delete", key, std::nullopt, error.what());
        FailedWrite();
        throw error;
    }
    if (trace_) TraceCall("store.delete", key);
    writes_.erase(key);
    unsaved_.erase(key);
    Committed(key, std::nullopt);
}

void IntStore::Committed(const std::string& key, std::optional<int> value) {
    const std::uint64_t number = status_ ? status_->CountCommit() : 0;
    const bool durable = file_.empty() || PersistStoreWrite(number, key, value);
    if (status_ && durable) {
        status_->MarkDurable(number);
        status_->ReportRecovered();
    }
}

void IntStore::FailedWrite() {
    if (status_) status_->ReportFailure(SaveStatus::CannotSaveText);
}

std::map<std::string, int> IntStore::Values() const {
    std::map<std::string, int> values;
    try {
        for (const auto& row : db_->Rows("SELECT key, value FROM ints")) values[row[0]] = std::stoi(row[1]);
    } catch (const SqliteError& e) {
        throw StoreError("cannot read the store " + Where() + ": " + e.what());
    }
    return values;
}

void IntStore::Load(const std::map<std::string, int>& values) {
    try {
        db_->Exec("BEGIN IMMEDIATE");
        try {
            db_->Exec("DELETE FROM ints");
            for (const auto& [key, value] : values) {
                set_->Bind(1, key);
                set_->Bind(2, value);
                set_->Run();
            }
            db_->Exec("COMMIT");
        } catch (const SqliteError&) {
            try {
                db_->Exec("ROLLBACK");
            } catch (const SqliteError&) {
                // Nothing was committed either way; the first failure is the one to report.
            }
            throw;
        }
    } catch (const SqliteError& e) {
        throw StoreError("cannot replace what the store " + Where() + " holds: " + e.what());
    }
}

void IntStore::ReplaceAll(const std::map<std::string, int>& values) {
    const std::map<std::string, int> before = Values();
    try {
        Load(values);
    } catch (const StoreError&) {
        FailedWrite();
        throw;
    }
    // The whole store is what was imported: no earlier failed write is owed any more.
    unsaved_.clear();
    for (const auto& [key, value] : before)
        if (!values.count(key)) writes_.erase(key);
    for (const auto& [key, value] : values) writes_[key] = value;
    const std::uint64_t number = status_ ? status_->CountCommit() : 0;
    const bool durable = file_.empty() || PersistStoreReplaced(number, values);
    if (status_ && durable) {
        status_->MarkDurable(number);
        status_->ReportRecovered();
    }
}

}  // namespace pa
