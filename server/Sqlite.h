#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace Caramora::Server {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}
    int Code() const { return m_code; }

private:
    int m_code;
};

// One prepared statement. Values only ever reach SQL through Bind, never through the SQL text.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void Bind(int index, int64_t value);
    void Bind(int index, int value) { Bind(index, static_cast<int64_t>(value)); }
    void Bind(int index, std::string_view value);
    void Bind(int index, const std::string& value) { Bind(index, std::string_view(value)); }
    void Bind(int index, const char* value) { Bind(index, std::string_view(value)); }
    void Bind(int index, std::nullptr_t);
    template <class T>
    void Bind(int index, const std::optional<T>& value) {
        if (value)
            Bind(index, *value);
        else
            Bind(index, nullptr);
    }

    // Advances to the next row; false when there are no more.
    bool Step();
    int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;
    void Reset();

private:
    void Check(int rc) const;

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// One connection to the database file, with its prepared statements kept for reuse.
class SqliteConnection {
public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void Exec(const char* sql);
    // The cached statement for `sql` (a string literal: its address is the cache key), reset, with `args`
    // bound to ?1, ?2, ...
    template <class... Args>
    SqliteStatement& Query(const char* sql, const Args&... args) {
        SqliteStatement& statement = Prepared(sql);
        int index = 0;
        (statement.Bind(++index, args), ...);
        return statement;
    }
    // Runs a statement that returns no rows.
    template <class... Args>
    void Run(const char* sql, const Args&... args) {
        SqliteStatement& statement = Query(sql, args...);
        while (statement.Step()) {
        }
    }
    int64_t LastInsertId() const;
    int Changes() const;
    // Ends every statement still holding rows, so no snapshot outlives its transaction.
    void ResetAll();

private:
    SqliteStatement& Prepared(const char* sql);

    sqlite3* m_db = nullptr;
    std::unordered_map<const char*, std::unique_ptr<SqliteStatement>> m_statements;
};

}  // namespace Caramora::Server
