#include "server/AdminStore.h"

#include <algorithm>

namespace Caramora::Server {

namespace {

#define BAN_COLUMNS "id, account_id, reason, created_ms, expires_ms, active"

}  // namespace

std::map<std::string, std::string> AdminStore::TitleData() {
    std::map<std::string, std::string> data;
    SqlStatement& rows = m_db.Query("SELECT key, value FROM title_data");
    while (rows.Step()) data[rows.Text(0)] = rows.Text(1);
    rows.Reset();
    return data;
}

void AdminStore::SetTitleData(const std::string& key, const std::optional<std::string>& value,
                              int64_t nowMs) {
    if (!value) {
        m_db.Run("DELETE FROM title_data WHERE key = ?1", key);
        return;
    }
    m_db.Run(
        "INSERT INTO title_data(key, value, updated_ms) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET "
        "value = excluded.value, updated_ms = excluded.updated_ms",
        key, *value, nowMs);
}

std::vector<BanRecord> AdminStore::ReadBans(SqlStatement& statement) {
    std::vector<BanRecord> bans;
    while (statement.Step()) {
        BanRecord ban;
        ban.id = statement.Int(0);
        ban.accountId = statement.Int(1);
        ban.reason = statement.Text(2);
        ban.createdMs = statement.Int(3);
        if (!statement.IsNull(4)) ban.expiresMs = statement.Int(4);
        ban.active = statement.Int(5) != 0;
        bans.push_back(std::move(ban));
    }
    statement.Reset();
    return bans;
}

BanRecord AdminStore::AddBan(int64_t accountId, const std::string& reason, std::optional<int64_t> expiresMs,
                             int64_t nowMs) {
    SqlStatement& insert = m_db.Query(
        "INSERT INTO bans(account_id, reason, created_ms, expires_ms, active) VALUES(?1, ?2, ?3, ?4, 1)"
        " RETURNING id",
        accountId, reason, nowMs, expiresMs);
    if (!insert.Step()) throw StorageError(0, "a ban was not stored");
    const int64_t id = insert.Int(0);
    insert.Reset();
    m_db.Run("UPDATE accounts SET banned = 1 WHERE id = ?1", accountId);
    return BanRecord{id, accountId, reason, nowMs, expiresMs, true};
}

std::vector<BanRecord> AdminStore::ActiveBans(int64_t accountId, int64_t nowMs) {
    return ReadBans(m_db.Query("SELECT " BAN_COLUMNS " FROM bans WHERE account_id = ?1 AND active = 1 AND"
                               " (expires_ms IS NULL OR expires_ms > ?2) ORDER BY id DESC",
                               accountId, nowMs));
}

std::vector<BanRecord> AdminStore::Bans(int64_t accountId) {
    return ReadBans(
        m_db.Query("SELECT " BAN_COLUMNS " FROM bans WHERE account_id = ?1 ORDER BY id DESC", accountId));
}

int AdminStore::RevokeAll(int64_t accountId) {
    m_db.Run("UPDATE bans SET active = 0 WHERE account_id = ?1 AND active = 1", accountId);
    const int revoked = m_db.Changes();
    m_db.Run("UPDATE accounts SET banned = 0 WHERE id = ?1", accountId);
    return revoked;
}

void AdminStore::ApplyActiveBans(int64_t nowMs) {
    m_db.Run(
        "UPDATE accounts SET banned = 1 WHERE banned = 0 AND id IN (SELECT account_id FROM bans WHERE"
        " active = 1 AND (expires_ms IS NULL OR expires_ms > ?1))",
        nowMs);
}

void AdminStore::LiftExpiredBans(int64_t nowMs, const std::vector<std::string>& keep) {
    std::vector<std::pair<int64_t, std::string>> ended;
    SqlStatement& rows = m_db.Query(
        "SELECT a.id, a.playfab_id FROM accounts a WHERE a.banned = 1 AND EXISTS (SELECT 1 FROM bans b WHERE"
        " b.account_id = a.id AND b.active = 1 AND b.expires_ms <= ?1) AND NOT EXISTS (SELECT 1 FROM bans b"
        " WHERE b.account_id = a.id AND b.active = 1 AND (b.expires_ms IS NULL OR b.expires_ms > ?1))",
        nowMs);
    while (rows.Step()) ended.emplace_back(rows.Int(0), rows.Text(1));
    rows.Reset();
    for (const auto& [id, playFabId] : ended) {
        m_db.Run("UPDATE bans SET active = 0 WHERE account_id = ?1 AND active = 1", id);
        if (std::find(keep.begin(), keep.end(), playFabId) == keep.end())
            m_db.Run("UPDATE accounts SET banned = 0 WHERE id = ?1", id);
    }
}

void AdminStore::Audit(const AuditRecord& record) {
    m_db.Run(
        "INSERT INTO audit_log(at_ms, who, action, target, before_value, after_value)"
        " VALUES(?1, ?2, ?3, ?4, ?5, ?6)",
        record.atMs, record.who, record.action, record.target, record.before, record.after);
}

std::vector<AuditRecord> AdminStore::AuditLog(int limit, std::optional<int64_t> beforeId) {
    std::vector<AuditRecord> records;
    SqlStatement& rows = m_db.Query(
        "SELECT id, at_ms, who, action, target, before_value, after_value FROM audit_log"
        " WHERE id < ?1 ORDER BY id DESC LIMIT ?2",
        beforeId.value_or(INT64_MAX), limit);
    while (rows.Step())
        records.push_back(AuditRecord{rows.Int(0), rows.Int(1), rows.Text(2), rows.Text(3), rows.Text(4),
                                      rows.Text(5), rows.Text(6)});
    rows.Reset();
    return records;
}

}  // namespace Caramora::Server
