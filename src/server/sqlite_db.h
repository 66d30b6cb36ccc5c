#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// A thin owner of one SQLite connection. Statements are prepared with bound parameters only:
// no value ever becomes part of SQL text.
class SqliteDb {
public:
    // Opens (or creates) the file; `error` names the path and SQLite's reason when it cannot.
    static SqliteDb Open(const std::string& path, std::string& error);
    SqliteDb() = default;
    ~SqliteDb();
    SqliteDb(SqliteDb&& other) noexcept;
    SqliteDb& operator=(SqliteDb&& other) noexcept;
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    bool open() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }
    // Runs SQL without parameters (schema, pragmas); false with the reason.
    bool Exec(const std::string& sql, std::string& error);
    std::string LastError() const;

private:
    sqlite3* db_ = nullptr;
};

// One prepared statement, finalised with its owner.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool prepared() const { return stmt_ != nullptr; }
    void BindNull(int index);
    void Bind(int index, std::int64_t value);
    void Bind(int index, double value);
    void Bind(int index, std::string_view value);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    int ColumnCount() const;
    // 1 integer, 2 float, 3 text, 5 null (SQLite's type codes).
    int ColumnType(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace server
