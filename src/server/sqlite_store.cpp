#include <sqlite3.h>

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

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

// The connection's prepared statements, by SQL text: the scripts run the same few dozen
// statements over and over, and preparing one costs more than running it. Used only under the
// store's lock, one transaction at a time.
class StatementCache {
public:
    explicit StatementCache(sqlite3* db) : db_(db) {}
    ~StatementCache() { Clear(); }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The statement of `sql`, reset and with no values bound; null when it does not prepare.
    sqlite3_stmt* Get(std::string_view sql) {
        const auto found = statements_.find(sql);
        if (found != statements_.end()) return found->second;
        // SQL built from a request's values would fill the cache without end: the server binds
        // them, so the texts are few; a cache that still grows past this starts over.
        if (statements_.size() >= kMaxStatements) Clear();
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return nullptr;
        }
        statements_.emplace(std::string(sql), statement);
        return statement;
    }

private:
    static constexpr std::size_t kMaxStatements = 512;

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    void Clear() {
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        statements_.clear();
    }

    sqlite3* db_;
    std::unordered_map<std::string, sqlite3_stmt*, Hash, std::equal_to<>> statements_;
};

// A cached statement in use: its values bound, and reset for the next use however the use ends.
class BoundStatement {
public:
    BoundStatement(sqlite3* db, StatementCache& cache, std::string_view sql, std::initializer_list<Value> params)
        : db_(db), stmt_(cache.Get(sql)) {
        if (!stmt_) throw StoreError(sqlite3_errmsg(db_));
        int index = 1;
        for (const Value& value : params) {
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, std::monostate>) sqlite3_bind_null(stmt_, index);
                    else if constexpr (std::is_same_v<V, std::string>)
                        sqlite3_bind_text(stmt_, index, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
                    else if constexpr (std::is_same_v<V, double>) sqlite3_bind_double(stmt_, index, v);
                    else sqlite3_bind_int64(stmt_, index, v);
                },
                value);
            ++index;
        }
    }
    ~BoundStatement() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    BoundStatement(const BoundStatement&) = delete;
    BoundStatement& operator=(const BoundStatement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    [[noreturn]] void Fail() const { throw StoreError(sqlite3_errmsg(db_)); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

class SqliteTransaction : public Transaction {
public:
    SqliteTransaction(sqlite3* db, StatementCache& cache, std::unique_lock<std::mutex> lock)
        : db_(db), cache_(cache), lock_(std::move(lock)) {
        Exec("BEGIN IMMEDIATE", {});
        open_ = true;
    }
    ~SqliteTransaction() override {
        if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }

    std::vector<Row> Query(std::string_view sql, std::initializer_list<Value> params) override {
        BoundStatement statement(db_, cache_, sql, params);
        sqlite3_stmt* s = statement.get();
        std::vector<Row> rows;
        const int columns = sqlite3_column_count(s);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            Row row;
            row.values.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(s, c)) {
                    case SQLITE_INTEGER: row.values.emplace_back(std::int64_t{sqlite3_column_int64(s, c)}); break;
                    case SQLITE_FLOAT: row.values.emplace_back(sqlite3_column_double(s, c)); break;
                    case SQLITE_NULL: row.values.emplace_back(std::monostate{}); break;
                    default: {
                        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                        row.values.emplace_back(text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, c)))
                                                     : std::string());
                        break;
                    }
                }
            }
            rows.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE) statement.Fail();
        return rows;
    }

    std::int64_t Exec(std::string_view sql, std::initializer_list<Value> params) override {
        BoundStatement statement(db_, cache_, sql, params);
        int rc;
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) statement.Fail();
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
    StatementCache& cache_;
    std::unique_lock<std::mutex> lock_;
    bool open_ = false;
};

class SqliteStore : public Store {
public:
    explicit SqliteStore(SqliteDb db) : db_(std::move(db)), cache_(db_.handle()) {}
    std::unique_ptr<Transaction> Begin() override {
        // One connection, one transaction at a time within this process; other processes on the
        // same file wait on SQLite's own lock (busy time-out).
        std::unique_lock<std::mutex> lock(mutex_);
        return std::make_unique<SqliteTransaction>(db_.handle(), cache_, std::move(lock));
    }
    SqliteDb& db() { return db_; }

private:
    // The cache's statements are finalised before the connection closes.
    SqliteDb db_;
    StatementCache cache_;
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& path, std::string& error) {
    SqliteDb db = SqliteDb::Open(path, error);
    if (!db.open()) return nullptr;
    // WAL: a commit is whole in the log file once COMMIT returns, so a killed process loses no
    // committed request and leaves no half-applied one. NORMAL sync keeps that, and the database
    // can never be corrupted; it only leaves the fsync to the checkpoints, so a power cut or an
    // operating-system crash may roll back the last commits before it, whole. FULL would fsync
    // every commit, a millisecond or more of each paid request.
    if (!db.Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;", error)) {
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
