#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

// The one narrow door to the server's state. Every script runs inside one Transaction: SQL text
// with `?` placeholders and its values bound separately, never pasted in. SQLite stands behind it
// here; a PostgreSQL implementation (placeholders renumbered to $1..$n, the same schema) can take its
// place for several server processes behind a load balancer, as the server keeps nothing between
// requests outside the store.
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

struct Row {
    std::vector<Value> values;

    bool IsNull(std::size_t column) const;
    std::int64_t Int(std::size_t column) const;
    int Int32(std::size_t column) const;
    double Real(std::size_t column) const;
    std::string Text(std::size_t column) const;
};

// A failed statement; the transaction it ran in is rolled back.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Transaction {
public:
    virtual ~Transaction() = default;
    virtual std::vector<Row> Query(std::string_view sql, std::initializer_list<Value> params = {}) = 0;
    // Runs a statement; the count of rows it changed.
    virtual std::int64_t Exec(std::string_view sql, std::initializer_list<Value> params = {}) = 0;
    virtual std::int64_t LastInsertId() = 0;
    // Makes every change of the transaction durable at once; a transaction dropped without a
    // commit leaves no trace.
    virtual void Commit() = 0;

    // The first row, or none.
    std::vector<Row> One(std::string_view sql, std::initializer_list<Value> params = {}) {
        auto rows = Query(sql, params);
        if (rows.size() > 1) rows.resize(1);
        return rows;
    }
};

class Store {
public:
    virtual ~Store() = default;
    virtual std::unique_ptr<Transaction> Begin() = 0;
};

// Opens the SQLite store at `path` (WAL, foreign keys on) and brings its schema to the newest
// version; null with the reason when it cannot.
std::unique_ptr<Store> OpenSqliteStore(const std::string& path, std::string& error);

}  // namespace server
