/*
 * Owns an SQLite connection and its prepared statements, so that both are released when their
 * owners go out of scope. A connection from Open lends its raw handle to each statement, which is
 * then bound, stepped and read column by column. Parameters count from 1 but columns from 0, as in
 * SQLite itself.
 */
#include "sqlite_db.h"

#include <sqlite3.h>

#include <utility>

namespace server {

SqliteDb SqliteDb::Open(const std::string& path, std::string& error) {
    SqliteDb db;
    sqlite3* raw = nullptr;
    // NOMUTEX turns off SQLite's own locking, so two threads must not use this connection at the
    // same time.
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed
        // after the text is copied.
        error = path + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        if (raw) sqlite3_close(raw);
        return db;
    }
    // A writer holding the lock briefly (another server process, a checkpoint) is waited for, not failed.
    sqlite3_busy_timeout(raw, 5000);
    db.db_ = raw;
    return db;
}

SqliteDb::~SqliteDb() {
    // With close_v2, a statement that outlives this object keeps the connection alive until it is
    // finalised.
    if (db_) sqlite3_close_v2(db_);
}

SqliteDb::SqliteDb(SqliteDb&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

SqliteDb& SqliteDb::operator=(SqliteDb&& other) noexcept {
    // Without this check, self-assignment would close the connection and keep the dangling
    // pointer.
    if (this != &other) {
        if (db_) sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

bool SqliteDb::Exec(const std::string& sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : LastError();
    sqlite3_free(message);
    return false;
}

std::string SqliteDb::LastError() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    // The explicit length means the view needs no terminator. Only the first statement in the text
    // is compiled.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::BindNull(int index) { sqlite3_bind_null(stmt_, index); }
void SqliteStatement::Bind(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
void SqliteStatement::Bind(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
void SqliteStatement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go before Step.
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

int SqliteStatement::Step() { return sqlite3_step(stmt_); }
int SqliteStatement::ColumnCount() const { return sqlite3_column_count(stmt_); }
int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }
std::int64_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }
std::string SqliteStatement::ColumnText(int column) const {
    // Text is fetched before its byte count, since fetching may convert the value. NULL reads as
    // an empty string; ColumnType tells them apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

}  // namespace server
