#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/SqlConnection.h"

struct pg_conn;
struct pg_result;

namespace Caramora::Server {

class PostgresConnection;

// One prepared statement on PostgreSQL: prepared on the server the first time it runs, its rows read whole.
class PostgresStatement : public SqlStatement {
public:
    PostgresStatement(PostgresConnection& owner, std::string name, std::string sql);
    ~PostgresStatement() override;
    PostgresStatement(const PostgresStatement&) = delete;
    PostgresStatement& operator=(const PostgresStatement&) = delete;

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
    void Set(int index, std::optional<std::string> value, unsigned type);
    void Execute();

    PostgresConnection& m_owner;
    std::string m_name;
    std::string m_sql;
    bool m_prepared = false;
    std::vector<std::optional<std::string>> m_values;
    std::vector<unsigned> m_types;
    pg_result* m_result = nullptr;
    int m_row = -1;
    int m_rows = 0;
};

// One connection to a PostgreSQL database (a libpq URL: postgresql://user@host:port/db?options=...). The
// password belongs in ~/.pgpass or PGPASSFILE rather than in the URL, where `ps` shows it. Writers take
// one transaction-scoped advisory lock, so the servers sharing the database write one at a time, as on
// SQLite, and every read-modify-write stays whole.
class PostgresConnection : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& url);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    void Exec(const char* sql) override;
    int Changes() const override { return m_changes; }
    void ResetAll() override;
    void BeginWrite() override;
    void BeginRead() override;
    bool Broken() const override;
    int64_t SchemaVersion() override;
    void SetSchemaVersion(int64_t version) override;
    std::string Ddl(const char* sql) const override;

    // `?N` parameters as PostgreSQL writes them ($N), string literals left alone.
    static std::string Translate(std::string_view sql);

private:
    friend class PostgresStatement;
    SqlStatement& Prepared(const char* sql) override;
    // Throws unless `result` succeeded; takes ownership of it either way when it throws.
    pg_result* Check(pg_result* result, std::string_view what);

    pg_conn* m_conn = nullptr;
    int m_changes = 0;
    std::unordered_map<const char*, std::unique_ptr<PostgresStatement>> m_statements;
};

}  // namespace Caramora::Server
