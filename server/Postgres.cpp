#include "server/Postgres.h"

#include <libpq-fe.h>

#include <fmt/format.h>

#include <cstdlib>
#include <regex>

namespace Caramora::Server {

namespace {

constexpr Oid kInt8 = 20;
constexpr Oid kText = 25;

// The writers' lock of this database and schema: servers on other schemas of the same database (tests,
// several titles) do not wait for each other.
const char* const kBeginWrite =
    "BEGIN; SELECT pg_advisory_xact_lock(1130459762, coalesce(hashtext(current_schema()), 0))";

std::string ErrorOf(pg_conn* conn, const pg_result* result) {
    std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(conn);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

}  // namespace

PostgresStatement::PostgresStatement(PostgresConnection& owner, std::string name, std::string sql)
    : m_owner(owner), m_name(std::move(name)), m_sql(std::move(sql)) {}

PostgresStatement::~PostgresStatement() {
    PQclear(m_result);
}

void PostgresStatement::Set(int index, std::optional<std::string> value, unsigned type) {
    const auto slot = static_cast<size_t>(index - 1);
    if (m_values.size() <= slot) {
        m_values.resize(slot + 1);
        m_types.resize(slot + 1, 0);
    }
    m_values[slot] = std::move(value);
    if (type) m_types[slot] = type;
}

void PostgresStatement::Bind(int index, int64_t value) {
    Set(index, std::to_string(value), kInt8);
}

void PostgresStatement::Bind(int index, std::string_view value) {
    Set(index, std::string(value), kText);
}

void PostgresStatement::Bind(int index, std::nullptr_t) {
    Set(index, std::nullopt, 0);
}

void PostgresStatement::Execute() {
    pg_conn* conn = m_owner.m_conn;
    const int count = static_cast<int>(m_values.size());
    if (!m_prepared) {
        // The types of the first values bound; a null leaves its parameter's type to the statement.
        PQclear(m_owner.Check(PQprepare(conn, m_name.c_str(), m_sql.c_str(), count, m_types.data()), m_sql));
        m_prepared = true;
    }
    std::vector<const char*> values;
    values.reserve(m_values.size());
    for (const auto& value : m_values) values.push_back(value ? value->c_str() : nullptr);
    m_result =
        m_owner.Check(PQexecPrepared(conn, m_name.c_str(), count, values.data(), nullptr, nullptr, 0), m_sql);
    m_rows = PQntuples(m_result);
    m_row = -1;
}

bool PostgresStatement::Step() {
    if (!m_result) Execute();
    if (m_row + 1 >= m_rows) return false;
    ++m_row;
    return true;
}

int64_t PostgresStatement::Int(int column) const {
    return std::strtoll(PQgetvalue(m_result, m_row, column), nullptr, 10);
}

std::string PostgresStatement::Text(int column) const {
    return std::string(PQgetvalue(m_result, m_row, column),
                       static_cast<size_t>(PQgetlength(m_result, m_row, column)));
}

bool PostgresStatement::IsNull(int column) const {
    return PQgetisnull(m_result, m_row, column) != 0;
}

void PostgresStatement::Reset() {
    PQclear(m_result);
    m_result = nullptr;
    m_values.clear();
    m_row = -1;
    m_rows = 0;
}

PostgresConnection::PostgresConnection(const std::string& url) : m_conn(PQconnectdb(url.c_str())) {
    if (!m_conn) throw StorageError(0, "postgresql: out of memory");
    if (PQstatus(m_conn) != CONNECTION_OK) {
        // libpq's message names the host and the reason, never the password.
        const std::string message = ErrorOf(m_conn, nullptr);
        PQfinish(m_conn);
        m_conn = nullptr;
        throw StorageError(0, "postgresql: cannot connect: " + message);
    }
    // Commits wait for their WAL on disk, whatever the database's default: an answered write is stored.
    Exec("SET synchronous_commit = on; SET client_min_messages = warning");
}

PostgresConnection::~PostgresConnection() {
    m_statements.clear();
    PQfinish(m_conn);
}

pg_result* PostgresConnection::Check(pg_result* result, std::string_view what) {
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        const char* tuples = PQcmdTuples(result);
        m_changes = tuples && *tuples ? std::atoi(tuples) : 0;
        return result;
    }
    const std::string message = ErrorOf(m_conn, result);
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const int code = state ? static_cast<int>(std::strtol(state, nullptr, 36)) : 0;
    PQclear(result);
    throw StorageError(code, fmt::format("postgresql: {} ({})", message, what.substr(0, 80)));
}

void PostgresConnection::Exec(const char* sql) {
    PQclear(Check(PQexec(m_conn, sql), sql));
}

void PostgresConnection::ResetAll() {
    for (auto& [sql, statement] : m_statements) statement->Reset();
}

void PostgresConnection::BeginWrite() {
    Exec(kBeginWrite);
}

void PostgresConnection::BeginRead() {
    Exec("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY");
}

bool PostgresConnection::Broken() const {
    return PQstatus(m_conn) != CONNECTION_OK;
}

SqlStatement& PostgresConnection::Prepared(const char* sql) {
    auto& slot = m_statements[sql];
    if (!slot)
        slot = std::make_unique<PostgresStatement>(*this, fmt::format("s{}", m_statements.size()),
                                                   Translate(sql));
    else
        slot->Reset();
    return *slot;
}

std::string PostgresConnection::Translate(std::string_view sql) {
    std::string out;
    out.reserve(sql.size());
    bool quoted = false;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'') quoted = !quoted;
        const bool parameter =
            !quoted && c == '?' && i + 1 < sql.size() && sql[i + 1] >= '0' && sql[i + 1] <= '9';
        out.push_back(parameter ? '$' : c);
    }
    return out;
}

int64_t PostgresConnection::SchemaVersion() {
    SqlStatement& exists = Query("SELECT to_regclass('meta') IS NOT NULL");
    const bool hasMeta = exists.Step() && exists.Text(0) == "t";
    exists.Reset();
    if (!hasMeta) return 0;
    SqlStatement& version = Query("SELECT value FROM meta WHERE key = 'schema_version'");
    const int64_t current = version.Step() ? std::stoll(version.Text(0)) : 0;
    version.Reset();
    return current;
}

void PostgresConnection::SetSchemaVersion(int64_t version) {
    Run("INSERT INTO meta(key, value) VALUES('schema_version', ?1) ON CONFLICT(key) DO UPDATE SET value = "
        "excluded.value",
        std::to_string(version));
}

std::string PostgresConnection::Ddl(const char* sql) const {
    // Every number the server stores is 64 bits wide; a row id is an identity column.
    std::string text = std::regex_replace(sql, std::regex(R"(\bid INTEGER PRIMARY KEY\b)"),
                                          "id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    text = std::regex_replace(text, std::regex(R"(\bINTEGER\b)"), "BIGINT");
    return std::regex_replace(text, std::regex(R"(\bREAL\b)"), "DOUBLE PRECISION");
}

}  // namespace Caramora::Server
