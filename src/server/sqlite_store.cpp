#include <sqlite3.h>

#include <mutex>

#include "schema.h"
#include "sqlite_db.h"
#include "store.h"

namespace server {

bool Row::IsNull(std::size_t column) const {
    return column >= values.size() || std::holds_alternative<std::monostate>(values[column]);
}

std::int64_t Row::Int(std::size_t column) const {
    if (column >= values.size()) return 0;
    if (const auto* i = std::get_if<std::int64_t>(&values[column])) return *i;
    if (const auto* d = std::get_if<double>(&values[column])) return static_cast<std::int64_t>(*d);
    return 0;
}

int Row::Int32(std::size_t column) const { return static_cast<int>(Int(column)); }

double Row::Real(std::size_t column) const {
    if (column >= values.size()) return 0.0;
    if (const auto* d = std::get_if<double>(&values[column])) return *d;
    if (const auto* i = std::get_if<std::int64_t>(&values[column])) return static_cast<double>(*i);
    return 0.0;
}

std::string Row::Text(std::size_t column) const {
    if (column >= values.size()) return {};
    if (const auto* s = std::get_if<std::string>(&values[column])) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&values[column])) return std::to_string(*i);
    return {};
}

namespace {

void BindAll(SqliteStatement& statement, std::initializer_list<Value> params) {
    int index = 1;
    for (const Value& value : params) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) statement.BindNull(index);
                else if constexpr (std::is_same_v<V, std::string>) statement.Bind(index, std::string_view(v));
                else statement.Bind(index, v);
            },
            value);
        ++index;
    }
}

class SqliteStore;

class SqliteTransaction : public Transaction {
public:
    SqliteTransaction(sqlite3* db, std::unique_lock<std::mutex> lock) : db_(db), lock_(std::move(lock)) {
        Exec("BEGIN IMMEDIATE", {});
        open_ = true;
    }
    ~SqliteTransaction() override {
        if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }

    std::vector<Row> Query(std::string_view sql, std::initializer_list<Value> params) override {
        SqliteStatement statement(db_, sql);
        if (!statement.prepared()) throw StoreError(sqlite3_errmsg(db_));
        BindAll(statement, params);
        std::vector<Row> rows;
        int rc;
        while ((rc = statement.Step()) == SQLITE_ROW) {
            Row row;
            const int columns = statement.ColumnCount();
            row.values.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                switch (statement.ColumnType(c)) {
                    case SQLITE_INTEGER: row.values.emplace_back(statement.ColumnInt(c)); break;
                    case SQLITE_FLOAT: row.values.emplace_back(statement.ColumnDouble(c)); break;
                    case SQLITE_NULL: row.values.emplace_back(std::monostate{}); break;
                    default: row.values.emplace_back(statement.ColumnText(c)); break;
                }
            }
            rows.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE) throw StoreError(sqlite3_errmsg(db_));
        return rows;
    }

    std::int64_t Exec(std::string_view sql, std::initializer_list<Value> params) override {
        SqliteStatement statement(db_, sql);
        if (!statement.prepared()) throw StoreError(sqlite3_errmsg(db_));
        BindAll(statement, params);
        int rc;
        while ((rc = statement.Step()) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) throw StoreError(sqlite3_errmsg(db_));
        return sqlite3_changes64(db_);
    }

    std::int64_t LastInsertId() override { return sqlite3_last_insert_rowid(db_); }

    void Commit() override {
        if (!open_) return;
        Exec("COMMIT", {});
        open_ = false;
    }

private:
    sqlite3* db_;
    std::unique_lock<std::mutex> lock_;
    bool open_ = false;
};

class SqliteStore : public Store {
public:
    explicit SqliteStore(SqliteDb db) : db_(std::move(db)) {}
    std::unique_ptr<Transaction> Begin() override {
        // One connection, one transaction at a time within this process; other processes on the
        // same file wait on SQLite's own lock (busy time-out).
        return std::make_unique<SqliteTransaction>(db_.handle(), std::unique_lock<std::mutex>(mutex_));
    }
    SqliteDb& db() { return db_; }

private:
    SqliteDb db_;
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& path, std::string& error) {
    SqliteDb db = SqliteDb::Open(path, error);
    if (!db.open()) return nullptr;
    // WAL: a killed process leaves the last committed transaction whole; FULL sync makes each
    // commit durable before the reply goes out.
    if (!db.Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;", error)) {
        error = path + ": " + error;
        return nullptr;
    }
    auto store = std::make_unique<SqliteStore>(std::move(db));
    if (!Migrate(*store, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    return store;
}

}  // namespace server
