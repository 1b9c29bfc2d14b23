#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Caramora::Server {

// One prepared statement of SQLite.
class SqliteStatement : public SqlStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    using SqlStatement::Bind;
    void Bind(int index, int64_t value) override;
    void Bind(int index, std::string_view value) override;
    void Bind(int index, std::nullptr_t) override;
    bool Step() override;
    int64_t Int(int column) const override;
    std::string Text(int column) const override;
    bool IsNull(int column) const override;
    void Reset() override;

private:
    void Check(int rc) const;

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// One connection to the database file, with its prepared statements kept for reuse.
class SqliteConnection : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void Exec(const char* sql) override;
    int Changes() const override;
    void ResetAll() override;
    void BeginWrite() override { Exec("BEGIN IMMEDIATE"); }
    void BeginRead() override { Exec("BEGIN"); }
    int64_t SchemaVersion() override;
    void SetSchemaVersion(int64_t version) override;
    std::string Ddl(const char* sql) const override;

private:
    SqlStatement& Prepared(const char* sql) override;

    sqlite3* m_db = nullptr;
    std::unordered_map<const char*, std::unique_ptr<SqliteStatement>> m_statements;
};

}  // namespace Caramora::Server
