#include "server/Sqlite.h"

#include <sqlite3.h>

#include <fmt/format.h>

namespace Caramora::Server {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : m_db(db) {
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        throw StorageError(rc, fmt::format("prepare failed: {} ({})", sqlite3_errmsg(db), sql));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::Check(int rc) const {
    if (rc != SQLITE_OK) throw StorageError(rc, sqlite3_errmsg(m_db));
}

void SqliteStatement::Bind(int index, int64_t value) {
    Check(sqlite3_bind_int64(m_stmt, index, value));
}

void SqliteStatement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before the
    // statement is stepped.
    Check(sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
}

void SqliteStatement::Bind(int index, std::nullptr_t) {
    Check(sqlite3_bind_null(m_stmt, index));
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StorageError(rc, sqlite3_errmsg(m_db));
}

int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

std::string SqliteStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // NULL reads as an empty string; callers who must tell the two apart ask IsNull first.
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)));
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

void SqliteStatement::Reset() {
    // sqlite3_reset repeats the error of the last step, which Step has already thrown, so its
    // result is ignored.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

SqliteConnection::SqliteConnection(const std::string& path) {
    const int rc = sqlite3_open_v2(path.c_str(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw StorageError(rc, fmt::format("cannot open {}: {}", path, message));
    }
    sqlite3_busy_timeout(m_db, 5000);
    sqlite3_extended_result_codes(m_db, 1);
    Exec("PRAGMA journal_mode=WAL");
    // FULL syncs the WAL on every commit: a write that was answered is on disk.
    Exec("PRAGMA synchronous=FULL");
    Exec("PRAGMA foreign_keys=ON");
    // Reads come from the mapped file, shared by every connection, instead of a pread into each one's
    // cache; the cache itself keeps the index pages a page of rows walks.
    Exec("PRAGMA mmap_size=1073741824");
    Exec("PRAGMA cache_size=-16384");
    Exec("PRAGMA temp_store=MEMORY");
}

SqliteConnection::~SqliteConnection() {
    // Statements must be finalized first, as sqlite3_close refuses to close a connection that
    // still has some.
    m_statements.clear();
    sqlite3_close(m_db);
}

void SqliteConnection::Exec(const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw StorageError(rc, message);
    }
}

SqlStatement& SqliteConnection::Prepared(const char* sql) {
    auto& slot = m_statements[sql];
    if (!slot)
        slot = std::make_unique<SqliteStatement>(m_db, sql);
    else
        slot->Reset();
    return *slot;
}

int SqliteConnection::Changes() const {
    return sqlite3_changes(m_db);
}

int64_t SqliteConnection::SchemaVersion() {
    SqlStatement& version = Query("PRAGMA user_version");
    version.Step();
    const int64_t current = version.Int(0);
    version.Reset();
    return current;
}

void SqliteConnection::SetSchemaVersion(int64_t version) {
    Exec(fmt::format("PRAGMA user_version={}", version).c_str());
}

std::string SqliteConnection::Ddl(const char* sql) const {
    // Every SQLite table is written to the log; tables PostgreSQL may keep out of it are plain ones here.
    std::string text = sql;
    for (size_t at = text.find("UNLOGGED "); at != std::string::npos; at = text.find("UNLOGGED "))
        text.erase(at, 9);
    return text;
}

void SqliteConnection::ResetAll() {
    for (auto& [sql, statement] : m_statements) statement->Reset();
}

}  // namespace Caramora::Server
