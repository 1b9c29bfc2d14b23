#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/SqlConnection.h"

namespace Caramora::Server {

struct Account {
    int64_t id = 0;
    std::string playFabId;
    std::string titlePlayerId;
    std::optional<std::string> displayName;
    std::optional<std::string> avatarUrl;
    bool banned = false;
    bool isBot = false;
    std::string origination;
    int64_t createdMs = 0;
    std::optional<int64_t> lastLoginMs;
};

// Player accounts, the device and custom identifiers that log into them, and their session tickets.
// Nothing in the database logs anyone in: tickets are stored as their SHA-256, identifiers as a keyed hash
// (for the login) beside a sealed copy (for the owner's account info), both under a key kept outside it.
class AccountStore {
public:
    // The identifier calls need `identityKey` (32 bytes); the others work without.
    explicit AccountStore(SqlConnection& db, std::string_view identityKey = {})
        : m_db(db), m_identityKey(identityKey) {}

    std::optional<Account> FindByIdentity(const std::string& kind, const std::string& externalId);
    std::optional<Account> FindById(int64_t id);
    std::optional<Account> FindByPlayFabId(const std::string& playFabId);
    // A new account, linked to (kind, externalId) unless kind is empty.
    Account Create(const std::string& kind, const std::string& externalId, const std::string& origination,
                   int64_t nowMs, bool isBot = false);
    std::optional<std::string> Identity(int64_t accountId, const std::string& kind);
    // Links (kind, externalId) to the account in place of the account's earlier identifier of that
    // kind (which stops logging in) and of any other account's link to the same identifier.
    void Link(int64_t accountId, const std::string& kind, const std::string& externalId);
    // Hashes and seals the identifiers an older server stored as they came.
    void SealPlainIdentities();

    void SetLastLogin(int64_t id, int64_t nowMs);
    void SetDisplayName(int64_t id, const std::string& name);
    void SetAvatarUrl(int64_t id, const std::optional<std::string>& url);
    void SetBanned(const std::string& playFabId, bool banned);
    void ClearBans();
    bool DisplayNameTaken(const std::string& name, int64_t exceptId);

    // A new ticket for the account, valid for `lifetimeMs`; the text is returned once and never stored.
    std::string CreateSession(const Account& account, int64_t nowMs, int64_t lifetimeMs);
    // The account a ticket belongs to, when the ticket is known and not expired.
    std::optional<int64_t> ResolveSession(const std::string& ticket, int64_t nowMs);
    void PurgeExpiredSessions(int64_t nowMs);

private:
    std::optional<Account> ReadOne(SqlStatement& statement);
    std::string UniqueId(const char* column);
    std::string LookupKey(const std::string& kind, const std::string& externalId) const;

    SqlConnection& m_db;
    std::string_view m_identityKey;
};

}  // namespace Caramora::Server
