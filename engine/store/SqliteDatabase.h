#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pa {

// A failed SQLite call: its extended result code and SQLite's message.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message);
    int code() const { return code_; }
    // The file is not a database, or not a sound one.
    bool MeansDamagedFile() const;
    // A read-only connection met a transaction cut short by a crash, whose journal only a
    // writing connection may roll back.
    bool MeansInterruptedTransaction() const;

private:
    int code_;
};

// One open SQLite connection. Throws SqliteError on every failure.
class SqliteDatabase {
public:
    enum class Mode { ReadWrite, ReadOnly };

    // Opens `target` (a file path or ":memory:"). ReadWrite creates it if needed; ReadOnly
    // never changes the file or its journal, not even when closing.
    explicit SqliteDatabase(const std::string& target, Mode mode = Mode::ReadWrite);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void SetBusyTimeout(std::chrono::milliseconds timeout);
    // Fixed SQL only: anything that comes from outside goes through SqliteStatement's bindings.
    void Exec(const std::string& sql);
    // Every row of a query, each column as text (NULL as "").
    std::vector<std::vector<std::string>> Rows(const std::string& sql);
    // The first column of the first row, or "" when there is none.
    std::string Text(const std::string& sql);

    sqlite3* handle() const { return db_; }
    [[noreturn]] void Fail(int code) const;

private:
    sqlite3* db_ = nullptr;
};

// A prepared statement whose parameters are only ever bound, never spliced into its text.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& db, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void Bind(int index, const std::string& text);
    void Bind(int index, int value);
    // Steps to the first row and returns its first column as an integer (none when the
    // statement gives no row), then resets the statement and its bindings — also on failure —
    // so that no read transaction stays open between uses.
    std::optional<int> Run();

private:
    SqliteDatabase& db_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace pa
