#include "server/UserDataStore.h"

#include <algorithm>

namespace Caramora::Server {

std::map<std::string, UserDataStore::Record> UserDataStore::Get(int64_t accountId,
                                                                const std::vector<std::string>& keys,
                                                                bool publicOnly) {
    std::map<std::string, Record> out;
    SqlStatement& statement = m_db.Query(
        "SELECT key, value, permission, updated_ms FROM user_data WHERE account_id = ?1 AND scope = ?2",
        accountId, m_scope);
    while (statement.Step()) {
        std::string key = statement.Text(0);
        if (!keys.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
        Record record{statement.Text(1), statement.Text(2), statement.Int(3)};
        if (publicOnly && record.permission != "Public") continue;
        out.emplace(std::move(key), std::move(record));
    }
    return out;
}

int64_t UserDataStore::Version(int64_t accountId) {
    SqlStatement& statement = m_db.Query(
        "SELECT version FROM data_versions WHERE account_id = ?1 AND scope = ?2", accountId, m_scope);
    const int64_t version = statement.Step() ? statement.Int(0) : 0;
    statement.Reset();
    return version;
}

int64_t UserDataStore::Update(int64_t accountId,
                              const std::map<std::string, std::optional<std::string>>& changes,
                              const std::string& permission, int64_t nowMs) {
    for (const auto& [key, value] : changes) {
        if (value)
            m_db.Run(
                "INSERT INTO user_data(account_id, scope, key, value, permission, updated_ms)"
                " VALUES(?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(account_id, scope, key)"
                " DO UPDATE SET value = excluded.value, permission = excluded.permission,"
                " updated_ms = excluded.updated_ms",
                accountId, m_scope, key, *value, permission, nowMs);
        else
            m_db.Run("DELETE FROM user_data WHERE account_id = ?1 AND scope = ?2 AND key = ?3", accountId,
                     m_scope, key);
    }
    m_db.Run(
        "INSERT INTO data_versions(account_id, scope, version) VALUES(?1, ?2, 1)"
        " ON CONFLICT(account_id, scope) DO UPDATE SET version = data_versions.version + 1",
        accountId, m_scope);
    return Version(accountId);
}

}  // namespace Caramora::Server
