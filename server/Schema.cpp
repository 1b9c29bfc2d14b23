#include "server/Schema.h"

#include <iterator>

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
    // 5: the request budgets, shared by every server on the store; losing them in a crash costs nothing.
    R"sql(
CREATE UNLOGGED TABLE rate_buckets(
    caller TEXT PRIMARY KEY,
    tokens REAL NOT NULL,
    refilled_ms INTEGER NOT NULL,
    allowed INTEGER NOT NULL);
CREATE INDEX rate_buckets_idle ON rate_buckets(refilled_ms);
)sql",
    // 6: every change to a board counts, so a copy kept elsewhere can be checked against the record.
    "ALTER TABLE statistic_totals ADD COLUMN changes INTEGER NOT NULL DEFAULT 0;",
    // 7: the named premium rewards each player has been paid (each at most once).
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

}  // namespace

void Schema::Migrate(SqlConnection& db) {
    const int64_t current = db.SchemaVersion();
    const auto target = static_cast<int64_t>(std::size(kMigrations));
    for (int64_t step = current; step < target; ++step) db.Exec(db.Ddl(kMigrations[step]).c_str());
    if (current != target) db.SetSchemaVersion(target);
}

}  // namespace Caramora::Server
