/*
 * Exercises IntStore::Open against files and folders it cannot use as they are. The tests put a
 * bad state into a temporary folder, open the store over it and compare the folder, the bytes and
 * the captured log with what was there before. Unusable content has to end up whole under a
 * store-damaged name with a fresh store in its place, while an unusable location has to give a
 * StoreError. The log capture is attached before the open it watches, and bytes to be compared are
 * read before that open moves them.
 */
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/store/DamagedFile.h"
#include "engine/store/IntStore.h"
#include "StoreTempDir.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

// Creates the file when it is missing, since sqlite3_open does so, and two damage cases rely on
// that. A failed ASSERT leaves just this function, so the calling test runs on with the failure
// recorded.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store with enough rows to span many pages, closed so that everything is in the file.
void WriteFullStore(const fs::path& dir) {
    Log log;
    // The store is opened for its side effect of creating the ints table, which the INSERT below
    // needs, and destroyed at once so that RunSql works on a file nobody else has open.
    IntStore::Open(dir, log).reset();
    RunSql(dir / IntStore::FileName,
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
           "INSERT INTO ints SELECT 'key-' || i, i FROM n");
}


// regex_match has to cover the whole name, so a journal such as
// store-damaged-20240102T030405Z.sqlite3-wal is not counted as a second set-aside file. The
// optional -2 style suffix is accepted.
std::vector<fs::path> SetAsideFiles(const fs::path& dir) {
    static const std::regex name(R"(store-damaged-\d{8}T\d{6}Z(-\d+)?\.sqlite3)");
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (std::regex_match(e.path().filename().string(), name)) found.push_back(e.path());
    return found;
}

// The damage function gets the folder as well as the file because some cases first build a real
// store there and then spoil it.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path& dir, const fs::path& file)> damage;
};

TEST(DamagedStoreTest, AnUnusableFileIsSetAsideReportedAndReplaced) {
    const std::vector<DamageCase> cases = {
        {"garbage bytes",
         [](const fs::path&, const fs::path& file) {
             std::string junk;
             // 600 times 26 characters gives 15600 bytes, so the file is rejected for its content
             // and not for being short.
             for (int i = 0; i < 600; ++i) junk += "not a database, just text ";
             WriteBytes(file, junk);
         }},
        {"a header and nothing else",
         [](const fs::path&, const fs::path& file) { WriteBytes(file, "SQLite format 3"); }},
        {"truncated database",
         [](const fs::path& dir, const fs::path& file) {
             WriteFullStore(dir);
             // The first third still starts with a valid SQLite header, so the damage lies in the
             // pages that are missing behind it.
             fs::resize_file(file, fs::file_size(file) / 3);
         }},
        {"overwritten pages in the middle",
         [](const fs::path& dir, const fs::path& file) {
             WriteFullStore(dir);
             std::string bytes = ReadBytes(file);
             // Bytes 8192 up to 24575 are overwritten. The header and the first two 4096-byte
             // blocks stay intact, so looking at the start of the file does not reveal this
             // damage.
             for (size_t i = 4096 * 2; i < 4096 * 6 && i < bytes.size(); ++i) bytes[i] = '\x5a';
             WriteBytes(file, bytes);
         }},
        {"a database of something else",
         [](const fs::path&, const fs::path& file) {
             // This file is perfectly sound to SQLite; what makes it unusable is that it has no
             // ints table.
             RunSql(file, "CREATE TABLE scores (name TEXT, points REAL)");
         }},
        {"our table with another layout",
         [](const fs::path&, const fs::path& file) {
             // The table name is right here and the value column is TEXT, so finding a table
             // called ints is not enough to accept a file.
             RunSql(file, "CREATE TABLE ints (key TEXT, value TEXT)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreTempDir dir;
        const fs::path file = dir.path() / IntStore::FileName;
        c.damage(dir.path(), file);
        // Has to be read before Open, which puts a new store under this same name.
        const std::string damagedBytes = ReadBytes(file);

        Log log;
        LogCapture capture(log);
        auto store = IntStore::Open(dir.path(), log);

        auto aside = SetAsideFiles(dir.path());
        // An ASSERT and not an EXPECT, because aside[0] is used below and would not exist in an
        // empty list.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadBytes(aside[0]) == damagedBytes) << "the set-aside file was changed";
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.Contains(file.string()));
        EXPECT_TRUE(capture.Contains(aside[0].string()));

        // A fresh, working store in its place.
        EXPECT_FALSE(store->HasKey("key-1"));
        store->SetInt("after", 9);
        // Closes the replacement first, so that the next open reads the value back from the file.
        store.reset();
        auto reopened = IntStore::Open(dir.path(), log);
        EXPECT_EQ(reopened->GetInt("after", 0), 9);
        // Still the one line from the first open: the replacement was accepted as a sound store
        // and not set aside in its turn.
        EXPECT_EQ(capture.lines().size(), 1u);
    }
}

// What outside tools add of SQLite's own to a sound store leaves it a store: nothing is set
// aside and the progress is all there.
TEST(DamagedStoreTest, SqlitesOwnTablesBesideOursAreNoDamage) {
    // ANALYZE adds SQLite's own sqlite_stat1 table to the schema beside ints, so Open must not
    // take an additional table of that kind for a foreign database.
    for (const char* sql : {"ANALYZE", "ANALYZE; ANALYZE sqlite_schema"}) {
        SCOPED_TRACE(sql);
        StoreTempDir dir;
        WriteFullStore(dir.path());
        RunSql(dir.path() / IntStore::FileName, sql);

        Log log;
        LogCapture capture(log);
        auto store = IntStore::Open(dir.path(), log);
        EXPECT_TRUE(SetAsideFiles(dir.path()).empty());
        EXPECT_TRUE(capture.lines().empty());
        // key-3000 is the last row WriteFullStore inserts, so finding it shows that the filled
        // store is in use and not an empty replacement.
        EXPECT_EQ(store->GetInt("key-3000", 0), 3000);
        store->SetInt("after", 9);
        EXPECT_EQ(store->GetInt("after", 0), 9);
    }
}

TEST(DamagedStoreTest, ALeftoverJournalGoesAsideWithItsFile) {
    StoreTempDir dir;
    const fs::path file = dir.path() / IntStore::FileName;
    // Two 4096-byte blocks of 0x01 do not begin with SQLite's header string, so the main file is
    // certain to be refused.
    WriteBytes(file, std::string(8192, '\x01'));
    WriteBytes(fs::path(file.native() + "-wal"), "stale journal");
    Log log;
    LogCapture capture(log);
    auto store = IntStore::Open(dir.path(), log);
    auto aside = SetAsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    // SQLite finds a journal by appending -wal to the database's name, so the moved journal has to
    // carry the new name to stay paired with its file.
    EXPECT_EQ(ReadBytes(fs::path(aside[0].native() + "-wal")), "stale journal");
    // The fresh store may have a -wal of its own by now, so the bytes are compared and not the
    // mere existence of the name. An old journal left here would sit beside a database it does not
    // belong to.
    EXPECT_NE(ReadBytes(fs::path(file.native() + "-wal")), "stale journal");
}

// The time is passed in, so both calls share one second and the second name is forced to collide.
// The first file gets the plain name and the next one gets -2.
TEST(DamagedStoreTest, SetAsideNamesCarryTheUtcTimeAndNeverCollide) {
    StoreTempDir dir;
    const fs::path file = dir.path() / "store.sqlite3";
    // 2024-01-02 03:04:05 UTC
    const auto when = std::chrono::system_clock::from_time_t(1704164645);
    WriteBytes(file, "first");
    EXPECT_EQ(SetAsideDamagedFile(file, when), dir.path() / "store-damaged-20240102T030405Z.sqlite3");
    WriteBytes(file, "second");
    const fs::path second = SetAsideDamagedFile(file, when);
    EXPECT_EQ(second, dir.path() / "store-damaged-20240102T030405Z-2.sqlite3");
    EXPECT_EQ(ReadBytes(second), "second");
    EXPECT_EQ(ReadBytes(dir.path() / "store-damaged-20240102T030405Z.sqlite3"), "first");
    // The damaged file is moved and not copied, which frees its name for a new store.
    EXPECT_FALSE(fs::exists(file));
}

// Opening must fail at once with a StoreError that names the place.
void ExpectStartUpError(const fs::path& dir, const std::string& mentioned) {
    // Another exception type is not caught here and fails the test through gtest, so the error has
    // to be a StoreError.
    Log log;
    try {
        auto store = IntStore::Open(dir, log);
        ADD_FAILURE() << "opening " << dir << " succeeded";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find(mentioned), std::string::npos) << e.what();
    }
}

TEST(DamagedStoreTest, AnUnusableLocationIsAClearErrorAtStartUp) {
    StoreTempDir dir;
    const fs::path plainFile = dir.path() / "plain-file";
    WriteBytes(plainFile, "x");
    ExpectStartUpError(plainFile / "sub", (plainFile / "sub").string());  // a file where a folder must go
    ExpectStartUpError(plainFile, plainFile.string());                   // the folder is a file

    // The store's own name is taken by a folder: not a damaged file to move, a clear error.
    const fs::path blocked = dir.path() / "blocked";
    // The folder inside makes the blocking folder non-empty, and finding it again afterwards shows
    // that nothing was renamed or removed.
    fs::create_directories(blocked / IntStore::FileName / "inside");
    ExpectStartUpError(blocked, (blocked / IntStore::FileName).string());
    EXPECT_TRUE(fs::exists(blocked / IntStore::FileName / "inside"));
}

TEST(DamagedStoreTest, AReadOnlyFolderOrFileIsAClearErrorAtStartUp) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    StoreTempDir dir;
    const fs::path readOnlyDir = dir.path() / "read-only";
    fs::create_directories(readOnlyDir);
    // Read and execute without write: the folder can be listed and entered, but no store file can
    // be created in it.
    fs::permissions(readOnlyDir, fs::perms::owner_read | fs::perms::owner_exec);
    ExpectStartUpError(readOnlyDir, readOnlyDir.string());

    const fs::path withStore = dir.path() / "with-store";
    {
        Log log;
        // The temporary store is destroyed at the end of this statement, so the file is closed
        // before its permissions change.
        IntStore::Open(withStore, log)->SetInt("kept", 1);
    }
    fs::permissions(withStore / IntStore::FileName, fs::perms::owner_read);
    ExpectStartUpError(withStore, (withStore / IntStore::FileName).string());
    // Put right (journal files SQLite made meanwhile included), the store opens with its data.
    for (const auto& e : fs::directory_iterator(withStore))
        fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write);
    Log log;
    EXPECT_EQ(IntStore::Open(withStore, log)->GetInt("kept", 0), 1);
}

}  // namespace
}  // namespace pa::test
