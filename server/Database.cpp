#include "server/Database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Caramora::Server {

namespace {

// Schema versions are append-only: each step moves the file one version forward.
const char* const kMigrations[] = {
    // 1: the first schema.
    R"sql(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE accounts(
    id INTEGER PRIMARY KEY,
    playfab_id TEXT NOT NULL UNIQUE,
    title_player_id TEXT NOT NULL UNIQUE,
    display_name TEXT,
    avatar_url TEXT,
    banned INTEGER NOT NULL DEFAULT 0,
    is_bot INTEGER NOT NULL DEFAULT 0,
    origination TEXT NOT NULL,
    created_ms INTEGER NOT NULL,
    last_login_ms INTEGER);
CREATE INDEX accounts_display_name ON accounts(display_name);
CREATE TABLE identities(
    kind TEXT NOT NULL,
    external_id TEXT NOT NULL,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    PRIMARY KEY(kind, external_id));
CREATE TABLE sessions(
    ticket_hash TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    expires_ms INTEGER NOT NULL);
CREATE INDEX sessions_expiry ON sessions(expires_ms);
CREATE TABLE user_data(
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    scope INTEGER NOT NULL,
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    permission TEXT NOT NULL,
    updated_ms INTEGER NOT NULL,
    PRIMARY KEY(account_id, scope, key));
CREATE TABLE data_versions(
    account_id INTEGER NOT NULL,
    scope INTEGER NOT NULL,
    version INTEGER NOT NULL,
    PRIMARY KEY(account_id, scope));
CREATE TABLE statistics(
    name TEXT NOT NULL,
    version INTEGER NOT NULL,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    value INTEGER NOT NULL,
    rank_key INTEGER NOT NULL,
    updated_ms INTEGER NOT NULL,
    PRIMARY KEY(name, version, account_id));
CREATE INDEX statistics_rank ON statistics(name, version, rank_key, updated_ms, account_id);
CREATE TABLE statistic_histogram(
    name TEXT NOT NULL,
    version INTEGER NOT NULL,
    value INTEGER NOT NULL,
    players INTEGER NOT NULL,
    PRIMARY KEY(name, version, value));
CREATE TABLE statistic_totals(
    name TEXT NOT NULL,
    version INTEGER NOT NULL,
    players INTEGER NOT NULL,
    PRIMARY KEY(name, version));
CREATE TABLE statistic_names(name TEXT PRIMARY KEY);
CREATE TABLE bot_seeds(name TEXT NOT NULL, version INTEGER NOT NULL, PRIMARY KEY(name, version));
CREATE TABLE currencies(
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    code TEXT NOT NULL,
    balance INTEGER NOT NULL,
    PRIMARY KEY(account_id, code));
CREATE TABLE items(
    instance_id TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    item_id TEXT NOT NULL,
    catalog_version TEXT NOT NULL,
    item_class TEXT,
    display_name TEXT,
    purchase_ms INTEGER NOT NULL,
    unit_currency TEXT,
    unit_price INTEGER NOT NULL);
CREATE INDEX items_owner ON items(account_id);
CREATE TABLE orders(
    order_id TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    status TEXT NOT NULL,
    catalog_version TEXT NOT NULL,
    store_id TEXT,
    paid_currency TEXT,
    contents TEXT NOT NULL,
    created_ms INTEGER NOT NULL,
    updated_ms INTEGER NOT NULL);
CREATE TABLE receipts(
    receipt_key TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    product_id TEXT NOT NULL,
    redeemed_ms INTEGER NOT NULL);
CREATE TABLE notifications(
    id TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    app_id TEXT,
    request TEXT NOT NULL,
    send_after_ms INTEGER NOT NULL,
    created_ms INTEGER NOT NULL,
    delivered_ms INTEGER);
CREATE INDEX notifications_due ON notifications(delivered_ms, send_after_ms);
CREATE INDEX notifications_owner ON notifications(account_id);
)sql",
    // 2: identifiers are kept as a keyed hash beside a sealed copy (see AccountStore).
    "ALTER TABLE identities ADD COLUMN sealed TEXT;",
    // 3: what each player's client has granted itself.
    R"sql(
CREATE TABLE client_grants(
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    code TEXT NOT NULL,
    granted INTEGER NOT NULL,
    PRIMARY KEY(account_id, code));
)sql",
    // 4: positions come from the boards kept in memory; the per-value counts are no longer read.
    "DROP TABLE statistic_histogram;",
    // 5: the named premium rewards each player has been paid (each at most once).
    R"sql(
CREATE TABLE premium_rewards(
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    kind TEXT NOT NULL,
    uid TEXT NOT NULL,
    amount INTEGER NOT NULL,
    granted_ms INTEGER NOT NULL,
    PRIMARY KEY(account_id, kind, uid));
)sql",
};

// The database holds accounts and sessions: its owner's only. SQLite gives its -wal and -shm files the
// main file's mode, so creating that first is enough; older files are narrowed too.
void RestrictToOwner(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) ::chmod((path + suffix).c_str(), 0600);
}

}  // namespace

Database::Database(const std::string& path, size_t maxConnections)
    : m_path(path), m_maxConnections(maxConnections < 2 ? 2 : maxConnections) {
    RestrictToOwner(m_path);
    Migrate();
}

std::unique_ptr<SqliteConnection> Database::Open() const {
    auto connection = std::make_unique<SqliteConnection>(m_path);
    connection->Exec("PRAGMA journal_mode=WAL");
    // FULL syncs the WAL on every commit: a write that was answered is on disk.
    connection->Exec("PRAGMA synchronous=FULL");
    connection->Exec("PRAGMA foreign_keys=ON");
    return connection;
}

void Database::Migrate() {
    Write([](SqliteConnection& db) {
        SqliteStatement& version = db.Query("PRAGMA user_version");
        version.Step();
        const int64_t current = version.Int(0);
        version.Reset();
        const auto target = static_cast<int64_t>(std::size(kMigrations));
        for (int64_t step = current; step < target; ++step) db.Exec(kMigrations[step]);
        if (current != target) db.Exec(("PRAGMA user_version=" + std::to_string(target)).c_str());
    });
}

Database::Lease Database::Borrow() {
    std::unique_lock lock(m_poolMutex);
    m_returned.wait(lock, [&] { return !m_idle.empty() || m_openConnections < m_maxConnections; });
    if (!m_idle.empty()) {
        auto connection = std::move(m_idle.back());
        m_idle.pop_back();
        return Lease(*this, std::move(connection));
    }
    ++m_openConnections;
    lock.unlock();
    try {
        return Lease(*this, Open());
    } catch (...) {
        std::lock_guard relock(m_poolMutex);
        --m_openConnections;
        m_returned.notify_one();
        throw;
    }
}

void Database::Return(std::unique_ptr<SqliteConnection> connection) {
    std::lock_guard lock(m_poolMutex);
    m_idle.push_back(std::move(connection));
    m_returned.notify_one();
}

void Database::Abandon(SqliteConnection& connection) noexcept {
    try {
        connection.ResetAll();
        connection.Exec("ROLLBACK");
    } catch (const SqliteError&) {
    }
}

void Database::Finish(SqliteConnection& connection) {
    connection.ResetAll();
    connection.Exec("COMMIT");
}

}  // namespace Caramora::Server
