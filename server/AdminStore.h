#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/SqlConnection.h"

namespace Caramora::Server {

struct BanRecord {
    int64_t id = 0;
    int64_t accountId = 0;
    std::string reason;
    int64_t createdMs = 0;
    std::optional<int64_t> expiresMs;  // none: until revoked
    bool active = false;
};

struct AuditRecord {
    int64_t id = 0;
    int64_t atMs = 0;
    std::string who;  // the key's id, never the key
    std::string action;
    std::string target;
    std::string before;  // JSON texts
    std::string after;
};

// What operators change and the record of their changes: title data that wins over the settings', bans
// with a reason and an end, and the audit log. A ban also sets the account's banned flag, which every
// other reader (the login, the boards' profiles) goes by.
class AdminStore {
public:
    explicit AdminStore(SqlConnection& db) : m_db(db) {}

    std::map<std::string, std::string> TitleData();
    // A null value removes the key.
    void SetTitleData(const std::string& key, const std::optional<std::string>& value, int64_t nowMs);

    BanRecord AddBan(int64_t accountId, const std::string& reason, std::optional<int64_t> expiresMs,
                     int64_t nowMs);
    // The account's bans in force at `nowMs`, newest first.
    std::vector<BanRecord> ActiveBans(int64_t accountId, int64_t nowMs);
    std::vector<BanRecord> Bans(int64_t accountId);
    // Ends every ban of the account; returns how many were in force.
    int RevokeAll(int64_t accountId);
    // Sets the banned flag of every account with a ban in force (after the settings' list was applied).
    void ApplyActiveBans(int64_t nowMs);
    // Clears the flag of accounts whose last ban ran out, except those `keep` names (the settings' list).
    void LiftExpiredBans(int64_t nowMs, const std::vector<std::string>& keep);

    void Audit(const AuditRecord& record);
    // The newest records first, at most `limit`, older than `beforeId` when it is set.
    std::vector<AuditRecord> AuditLog(int limit, std::optional<int64_t> beforeId);

private:
    std::vector<BanRecord> ReadBans(SqlStatement& statement);

    SqlConnection& m_db;
};

}  // namespace Caramora::Server
