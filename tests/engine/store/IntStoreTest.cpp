/*
 * Tests the normal working of IntStore: reading, writing and deleting, what outlives the object or
 * its process, odd keys, failed writes and the trace. Several tests go round the store and use
 * SQLite directly, either to read the rows as another process would or to hold the write lock so
 * that a save must fail. Stores on disk live in a temporary folder of their own, and a store is
 * closed before a fork or before another open has to find its data.
 */
#include <climits>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/store/IntStore.h"
#include "StoreTempDir.h"
#include "support/TraceCapture.h"

namespace pa::test {
namespace {

using namespace std::string_literals;

// Reads the table straight from the file with a connection of its own, as another process
// would see it.
std::vector<std::pair<std::string, long long>> RawRows(const std::filesystem::path& file) {
    // The checks here are EXPECT because gtest's ASSERT macros return without a value and so
    // cannot be used in a function that returns rows.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM ints ORDER BY key", -1, &s, nullptr),
              SQLITE_OK);
    std::vector<std::pair<std::string, long long>> rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
        // The key is copied with its byte count, so one with a zero byte inside arrives whole.
        // SQLite returns a null pointer for a zero-length blob, which is why the empty key needs
        // the fallback.
        const char* key = static_cast<const char*>(sqlite3_column_blob(s, 0));
        rows.emplace_back(std::string(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(s, 0))),
                          sqlite3_column_int64(s, 1));
    }
    // The statement has to go first: sqlite3_close refuses to close a connection that still has an
    // unfinalized statement.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

// Lets one test body run over both ways of making a store; the in-memory one ignores the folder
// and the log.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<IntStore>(const std::filesystem::path& dir, Log& log)> open;
};

TEST(IntStoreTest, ReadsWritesAndDeletesOnDiskAndInMemory) {
    const std::vector<StoreKind> kinds = {
        {"on disk", [](const auto& dir, Log& log) { return IntStore::Open(dir, log); }},
        {"in memory", [](const auto&, Log&) { return IntStore::InMemory(); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        StoreTempDir dir;
        Log log;
        auto store = kind.open(dir.path(), log);
        EXPECT_EQ(store->GetInt("coins", 5), 5);
        EXPECT_FALSE(store->HasKey("coins"));
        store->SetInt("coins", 10);
        store->SetInt("coins", -3);  // overwrites
        // The two ends of the int range are read back below with a default of 1, so a value that
        // was clipped or not found would show.
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetInt("zero", 0);
        EXPECT_EQ(store->GetInt("coins", 5), -3);
        EXPECT_EQ(store->GetInt("min", 1), INT_MIN);
        EXPECT_EQ(store->GetInt("max", 1), INT_MAX);
        EXPECT_EQ(store->GetInt("zero", 1), 0);  // a stored 0 is not "missing"
        EXPECT_TRUE(store->HasKey("zero"));
        store->DeleteKey("coins");
        // Deleting a key that was never set has to pass quietly, without an exception.
        store->DeleteKey("never-set");
        EXPECT_FALSE(store->HasKey("coins"));
        EXPECT_EQ(store->GetInt("coins", 7), 7);
        // writes() holds the last value of each key set through this object. The deleted coins
        // entry is gone from it, though it was written twice, and the key that was never set
        // leaves no trace.
        EXPECT_EQ(store->writes(), (std::map<std::string, int>{{"max", INT_MAX}, {"min", INT_MIN}, {"zero", 0}}));
    }
}

TEST(IntStoreTest, ValuesSurviveReopenAndAKilledProcess) {
    StoreTempDir dir;
    const auto data = dir.path() / "nested" / "data";  // created on open
    Log log;
    {
        // The block closes this store before the fork, because a SQLite connection must not be
        // carried into a child process.
        auto store = IntStore::Open(data, log);
        store->SetInt("level", 3);
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
    }
    // A process that dies right after a save, without closing anything: the save must
    // already be on disk.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Log quiet;
        quiet.SetSink(nullptr);
        auto store = IntStore::Open(data, quiet);
        store->SetInt("best", 1200);
        // SIGKILL cannot be caught, so no destructor or exit handler runs and nothing gets a
        // chance to flush or close the store.
        raise(SIGKILL);
        // Reached only if the signal did not end the process. The child then leaves without
        // running the rest of the tests, and the parent's WIFSIGNALED check fails.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    LogCapture capture(log);
    auto store = IntStore::Open(data, log);
    EXPECT_EQ(store->GetInt("level", 0), 3);
    EXPECT_EQ(store->GetInt("best", 0), 1200);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
    // A newly opened store starts with an empty record, even though the file already holds level
    // and best.
    EXPECT_TRUE(store->writes().empty());
}

TEST(IntStoreTest, AWriteIsVisibleToOtherReadersAsSoonAsItReturns) {
    StoreTempDir dir;
    Log log;
    auto store = IntStore::Open(dir.path(), log);
    store->SetInt("stars", 2);
    // The store is still open during this read, so the row has to be committed by SetInt itself
    // and not by closing.
    EXPECT_EQ(RawRows(store->file()), (std::vector<std::pair<std::string, long long>>{{"stars", 2}}));
}

TEST(IntStoreTest, KeysAreStoredVerbatim) {
    // The keys with a zero byte need the s suffix, since a plain literal would end at that byte.
    // Each key gets its position plus one as its value, so keys that were merged would give
    // themselves away: cut at the zero byte, both would become "nul" and the first would read 13
    // where 12 is expected.
    const std::vector<std::string> keys = {
        "plain",
        "Plain",  // keys are case sensitive
        "it's",
        "say \"hi\"",
        "'); DROP TABLE ints; --",
        "\" OR 1=1 --",
        "100%_done",
        "back\\slash",
        "two\nlines",
        "ключ ✓",
        "",
        "nul\0a"s,
        "nul\0b"s,
        std::string(1000, 'k'),
    };
    StoreTempDir dir;
    Log log;
    std::vector<std::pair<std::string, long long>> expected;
    {
        auto store = IntStore::Open(dir.path(), log);
        for (size_t i = 0; i < keys.size(); ++i) {
            store->SetInt(keys[i], static_cast<int>(i) + 1);
            expected.emplace_back(keys[i], static_cast<long long>(i) + 1);
        }
        for (size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i) + 1) << "key #" << i;
        EXPECT_FALSE(store->HasKey("nul"));
    }
    // std::string compares bytes as unsigned values, as SQLite's binary ordering does, so "Plain"
    // comes before "plain" in both lists.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(RawRows(dir.path() / IntStore::FileName), expected);
}

TEST(IntStoreTest, AFailedWriteThrowsAndLeavesTheOldValue) {
    StoreTempDir dir;
    Log log;
    // A wait of 20 milliseconds keeps the test short, because the lock below is not released until
    // after the write has failed.
    auto store = IntStore::Open(dir.path(), log, std::chrono::milliseconds(20));
    store->SetInt("coins", 1);

    // Another running copy of the game holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store->file().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock straight away without changing a row, and readers can
    // still get in.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        store->SetInt("coins", 2);
        ADD_FAILURE() << "a write under another writer's lock reported success";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("\"coins\" = 2"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(store->file().string()), std::string::npos) << e.what();
    }
    // The old value has to remain both in what GetInt returns and in the record of writes, so a
    // failed save leaves neither ahead of the other.
    EXPECT_EQ(store->GetInt("coins", 0), 1);
    EXPECT_EQ(store->writes().at("coins"), 1);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The same store object must be able to write again once the lock is gone; a failed save does
    // not spoil it.
    store->SetInt("coins", 2);
    EXPECT_EQ(store->GetInt("coins", 0), 2);
}

TEST(IntStoreTest, ComponentsReachItAsAWorldService) {
    World world;
    // AddService returns the service it was given, so the value can be set through its result and
    // then read through the lookup.
    world.AddService(IntStore::InMemory()).SetInt("unlocked", 4);
    ASSERT_NE(world.Service<IntStore>(), nullptr);
    EXPECT_EQ(world.Service<IntStore>()->GetInt("unlocked", 0), 4);
}

TEST(IntStoreTest, TheTraceListsReadsWritesDeletesAndTheErrorOfAFailedWrite) {
    StoreTempDir dir;
    World world;
    TraceCapture capture(world);
    Log log;
    auto store = IntStore::Open(dir.path(), log, std::chrono::milliseconds(20));
    store->TraceInto(capture.trace);
    store->SetInt("coins", 1);
    // gems was never set, so the trace is expected to show the default that was returned, 7.
    store->GetInt("gems", 7);
    store->DeleteKey("coins");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store->file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_THROW(store->SetInt("coins", 2), StoreError);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    std::vector<std::string> seen;
    // Each record is taken by copy, so the fields erased below are removed from the copy alone.
    // Whether it failed is noted before the error field goes.
    for (auto r : capture.Records("store")) {
        const bool failed = r.contains("error");
        EXPECT_TRUE(!failed || r.at("error").get<std::string>().find("\"coins\" = 2") != std::string::npos) << r.dump();
        // The frame and the time are left out of the comparison, and the error text is checked by
        // content above, because it also names the temporary file.
        r.erase("frame");
        r.erase("t");
        r.erase("error");
        seen.push_back(r.dump() + (failed ? " failed" : ""));
    }
    // The records are compared as text, so the order of their fields matters too. The failed save
    // is listed with the value it tried to write, 2.
    EXPECT_EQ(seen, (std::vector<std::string>{R"({"type":"store.write","key":"coins","value":1})",
                                              R"({"type":"store.read","key":"gems","value":7})",
                                              R"({"type":"store.delete","key":"coins"})",
                                              R"({"type":"store.write","key":"coins","value":2} failed)"}));
}

}  // namespace
}  // namespace pa::test
