/*
 * Turns failed SQLite opens, prepares, binds and steps into SqliteError. SqliteDatabase owns the
 * connection and runs whole SQL strings, while SqliteStatement borrows that connection for a
 * statement compiled once and run repeatedly, each time by Bind and then Run. The connection must
 * therefore outlive its statements.
 */
#include "engine/store/SqliteDatabase.h"

#include <climits>

#include <sqlite3.h>

namespace pa {

SqliteError::SqliteError(int code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

bool SqliteError::MeansDamagedFile() const {
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX, 779, masks to
    // 11, SQLITE_CORRUPT.
    const int primary = code_ & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Compared unmasked, since the primary code SQLITE_READONLY also covers plain refused writes.
bool SqliteError::MeansInterruptedTransaction() const { return code_ == SQLITE_READONLY_ROLLBACK; }

SqliteDatabase::SqliteDatabase(const std::string& target, Mode mode) {
    const int access = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
                                              : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(target.c_str(), &db_, access | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) {
        // The message is copied before the close frees the handle that owns it. A constructor that
        // throws gets no destructor call, so the close has to happen here.
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close_v2(db_);
        throw SqliteError(rc, message);
    }
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

void SqliteDatabase::Fail(int code) const { throw SqliteError(code, sqlite3_errmsg(db_)); }

void SqliteDatabase::SetBusyTimeout(std::chrono::milliseconds timeout) {
    sqlite3_busy_timeout(db_, static_cast<int>(timeout.count()));
}

void SqliteDatabase::Exec(const std::string& sql) {
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
}

std::vector<std::vector<std::string>> SqliteDatabase::Rows(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
    std::vector<std::vector<std::string>> rows;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
            // With its length: a key may hold NUL bytes.
            const unsigned char* text = sqlite3_column_text(s, i);
            row.emplace_back(text ? std::string(reinterpret_cast<const char*>(text),
                                                static_cast<size_t>(sqlite3_column_bytes(s, i)))
                                  : std::string());
        }
        rows.push_back(std::move(row));
    }
    // Finalizing comes before the throw, or a failed step would leak the statement.
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) Fail(rc);
    return rows;
}

std::string SqliteDatabase::Text(const std::string& sql) {
    auto rows = Rows(sql);
    return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
}

SqliteStatement::SqliteStatement(SqliteDatabase& db, const std::string& sql) : db_(db) {
    int rc = sqlite3_prepare_v3(db.handle(), sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT,
                                &statement_, nullptr);
    if (rc != SQLITE_OK) db.Fail(rc);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

// SQLite takes the length as an int, so a longer text is refused before the cast. SQLITE_TRANSIENT
// makes it copy the bytes, so the caller's string may be gone by the time of Run.
void SqliteStatement::Bind(int index, const std::string& text) {
    if (text.size() > static_cast<size_t>(INT_MAX)) throw SqliteError(SQLITE_TOOBIG, "text too long");
    // With its length, so that every byte counts, embedded NULs included.
    int rc = sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                               SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) db_.Fail(rc);
}

void SqliteStatement::Bind(int index, int value) {
    int rc = sqlite3_bind_int(statement_, index, value);
    if (rc != SQLITE_OK) db_.Fail(rc);
}

std::optional<int> SqliteStatement::Run() {
    const int rc = sqlite3_step(statement_);
    std::optional<int> first;
    // A NULL column reads as 0 and still counts as a value, unlike a missing row.
    if (rc == SQLITE_ROW) first = sqlite3_column_int(statement_, 0);
    const bool failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
    // Copied before the reset and clear, since later calls on the connection may replace the
    // message.
    const std::string error = failed ? sqlite3_errmsg(db_.handle()) : "";
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    if (failed) throw SqliteError(rc, error);
    return first;
}

}  // namespace pa
