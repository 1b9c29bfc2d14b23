#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Caramora::Server {

// Storage failed: a full disk, a lost connection, a broken constraint. `Code()` is the engine's own.
class StorageError : public std::runtime_error {
public:
    StorageError(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}
    int Code() const { return m_code; }

private:
    int m_code;
};

// One prepared statement. Values only ever reach SQL through Bind, never through the SQL text.
class SqlStatement {
public:
    virtual ~SqlStatement() = default;

    virtual void Bind(int index, int64_t value) = 0;
    virtual void Bind(int index, std::string_view value) = 0;
    virtual void Bind(int index, std::nullptr_t) = 0;
    void Bind(int index, int value) { Bind(index, static_cast<int64_t>(value)); }
    void Bind(int index, const std::string& value) { Bind(index, std::string_view(value)); }
    void Bind(int index, const char* value) { Bind(index, std::string_view(value)); }
    template <class T>
    void Bind(int index, const std::optional<T>& value) {
        if (value)
            Bind(index, *value);
        else
            Bind(index, nullptr);
    }

    // Advances to the next row; false when there are no more.
    virtual bool Step() = 0;
    virtual int64_t Int(int column) const = 0;
    virtual std::string Text(int column) const = 0;
    virtual bool IsNull(int column) const = 0;
    // Ends the statement's rows and forgets its values.
    virtual void Reset() = 0;
};

// One connection to the store, SQLite or PostgreSQL, with its prepared statements kept for reuse. The
// statements are written once for both: `?N` parameters, upserts as ON CONFLICT, new ids by RETURNING.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    // SQL without parameters, possibly several statements.
    virtual void Exec(const char* sql) = 0;
    // The cached statement for `sql` (a string literal: its address is the cache key), reset, with `args`
    // bound to ?1, ?2, ...
    template <class... Args>
    SqlStatement& Query(const char* sql, const Args&... args) {
        SqlStatement& statement = Prepared(sql);
        int index = 0;
        (statement.Bind(++index, args), ...);
        return statement;
    }
    // Runs a statement that returns no rows.
    template <class... Args>
    void Run(const char* sql, const Args&... args) {
        SqlStatement& statement = Query(sql, args...);
        while (statement.Step()) {
        }
    }
    // Rows the last statement changed.
    virtual int Changes() const = 0;
    // Ends every statement still holding rows, so no snapshot outlives its transaction.
    virtual void ResetAll() = 0;

    // A write transaction: one writer at a time, across every process on the same store.
    virtual void BeginWrite() = 0;
    // A read transaction on one consistent snapshot, taken at its first statement.
    virtual void BeginRead() = 0;
    // The connection is lost for good; it is closed rather than used again.
    virtual bool Broken() const { return false; }

    // The schema's version (0: a new store) and its step forward, inside a write transaction.
    virtual int64_t SchemaVersion() = 0;
    virtual void SetSchemaVersion(int64_t version) = 0;
    // A migration's text in this engine's own types.
    virtual std::string Ddl(const char* sql) const { return sql; }

protected:
    virtual SqlStatement& Prepared(const char* sql) = 0;
};

}  // namespace Caramora::Server
