#pragma once

#include <filesystem>
#include <stdexcept>

#include <sqlite3.h>

#include "engine/store/IntStore.h"

namespace pa::test {

// Another program holding the write lock of the store in `folder`, as long as it lives or until
// Release: the store's writes are refused meanwhile, its reads still answer.
class StoreLock {
public:
    explicit StoreLock(const std::filesystem::path& folder) {
        if (sqlite3_open((folder / IntStore::FileName).c_str(), &db_) != SQLITE_OK ||
            sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot lock the store");
    }
    ~StoreLock() { Release(); }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    void Release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace pa::test
