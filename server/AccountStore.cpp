#include "server/AccountStore.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "server/Crypto.h"

namespace Caramora::Server {

namespace {

// ReadOne reads these columns by position, 0 to 9, so a change in order or number must be made
// there too. A macro lets the compiler join the list with the SQL literals around it.
#define ACCOUNT_COLUMNS                                                                                    \
    "id, playfab_id, title_player_id, display_name, avatar_url, banned, is_bot, origination, created_ms, " \
    "last_login_ms"

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

std::optional<Account> AccountStore::ReadOne(SqlStatement& statement) {
    if (!statement.Step()) return std::nullopt;
    Account account;
    account.id = statement.Int(0);
    account.playFabId = statement.Text(1);
    account.titlePlayerId = statement.Text(2);
    if (!statement.IsNull(3)) account.displayName = statement.Text(3);
    if (!statement.IsNull(4)) account.avatarUrl = statement.Text(4);
    account.banned = statement.Int(5) != 0;
    account.isBot = statement.Int(6) != 0;
    account.origination = statement.Text(7);
    account.createdMs = statement.Int(8);
    if (!statement.IsNull(9)) account.lastLoginMs = statement.Int(9);
    statement.Reset();
    return account;
}

// The hash is the same for the same key, kind and id, which is what makes lookup by equality
// possible. The newline keeps kind and id apart: "android" and "custom" contain none, so two
// different pairs cannot form the same input.
std::string AccountStore::LookupKey(const std::string& kind, const std::string& externalId) const {
    if (m_identityKey.empty()) throw std::logic_error("identifiers need the identity key");
    return Crypto::HmacSha256Hex(m_identityKey, kind + '\n' + externalId);
}

// With no matching identity the subquery is NULL, which equals no id, so the result is nullopt.
std::optional<Account> AccountStore::FindByIdentity(const std::string& kind, const std::string& externalId) {
    return ReadOne(m_db.Query("SELECT " ACCOUNT_COLUMNS
                              " FROM accounts WHERE id = (SELECT account_id FROM identities"
                              " WHERE kind = ?1 AND external_id = ?2)",
                              kind, LookupKey(kind, externalId)));
}

std::optional<Account> AccountStore::FindById(int64_t id) {
    return ReadOne(m_db.Query("SELECT " ACCOUNT_COLUMNS " FROM accounts WHERE id = ?1", id));
}

std::optional<Account> AccountStore::FindByPlayFabId(const std::string& playFabId) {
    return ReadOne(m_db.Query("SELECT " ACCOUNT_COLUMNS " FROM accounts WHERE playfab_id = ?1", playFabId));
}

std::string AccountStore::UniqueId(const char* column) {
    // 16 hex digits as PlayFab writes them; a clash is astronomically rare but checked all the same.
    for (;;) {
        std::string id = Upper(Crypto::RandomHex(8));
        SqlStatement& taken = std::string_view(column) == "playfab_id"
                                  ? m_db.Query("SELECT 1 FROM accounts WHERE playfab_id = ?1", id)
                                  : m_db.Query("SELECT 1 FROM accounts WHERE title_player_id = ?1", id);
        const bool clash = taken.Step();
        taken.Reset();
        if (!clash) return id;
    }
}

Account AccountStore::Create(const std::string& kind, const std::string& externalId,
                             const std::string& origination, int64_t nowMs, bool isBot) {
    Account account;
    account.playFabId = UniqueId("playfab_id");
    account.titlePlayerId = UniqueId("title_player_id");
    account.origination = origination;
    account.createdMs = nowMs;
    account.isBot = isBot;
    SqlStatement& insert = m_db.Query(
        "INSERT INTO accounts(playfab_id, title_player_id, origination, created_ms, is_bot)"
        " VALUES(?1, ?2, ?3, ?4, ?5) RETURNING id",
        account.playFabId, account.titlePlayerId, origination, nowMs, isBot ? 1 : 0);
    if (!insert.Step()) throw StorageError(0, "an account was not created");
    account.id = insert.Int(0);
    insert.Reset();
    if (!kind.empty())
        m_db.Run("INSERT INTO identities(kind, external_id, account_id, sealed) VALUES(?1, ?2, ?3, ?4)", kind,
                 LookupKey(kind, externalId), account.id, Crypto::Seal(m_identityKey, externalId));
    return account;
}

void AccountStore::Link(int64_t accountId, const std::string& kind, const std::string& externalId) {
    const std::string lookup = LookupKey(kind, externalId);
    m_db.Run("DELETE FROM identities WHERE kind = ?1 AND (account_id = ?2 OR external_id = ?3)", kind,
             accountId, lookup);
    m_db.Run("INSERT INTO identities(kind, external_id, account_id, sealed) VALUES(?1, ?2, ?3, ?4)", kind,
             lookup, accountId, Crypto::Seal(m_identityKey, externalId));
}

std::optional<std::string> AccountStore::Identity(int64_t accountId, const std::string& kind) {
    SqlStatement& statement =
        m_db.Query("SELECT sealed FROM identities WHERE account_id = ?1 AND kind = ?2", accountId, kind);
    if (!statement.Step()) return std::nullopt;
    const std::string sealed = statement.Text(0);
    statement.Reset();
    if (m_identityKey.empty()) throw std::logic_error("identifiers need the identity key");
    return Crypto::Open(m_identityKey, sealed);
}

void AccountStore::SealPlainIdentities() {
    std::vector<std::pair<std::string, std::string>> plain;
    SqlStatement& rows = m_db.Query("SELECT kind, external_id FROM identities WHERE sealed IS NULL");
    while (rows.Step()) plain.emplace_back(rows.Text(0), rows.Text(1));
    rows.Reset();
    for (const auto& [kind, externalId] : plain)
        m_db.Run("UPDATE identities SET external_id = ?3, sealed = ?4 WHERE kind = ?1 AND external_id = ?2",
                 kind, externalId, LookupKey(kind, externalId), Crypto::Seal(m_identityKey, externalId));
}

void AccountStore::SetLastLogin(int64_t id, int64_t nowMs) {
    m_db.Run("UPDATE accounts SET last_login_ms = ?2 WHERE id = ?1", id, nowMs);
}

void AccountStore::SetDisplayName(int64_t id, const std::string& name) {
    m_db.Run("UPDATE accounts SET display_name = ?2 WHERE id = ?1", id, name);
}

void AccountStore::SetAvatarUrl(int64_t id, const std::optional<std::string>& url) {
    m_db.Run("UPDATE accounts SET avatar_url = ?2 WHERE id = ?1", id, url);
}

// Goes by PlayFab id, not row id; an unknown id matches no row and raises no error here.
void AccountStore::SetBanned(const std::string& playFabId, bool banned) {
    m_db.Run("UPDATE accounts SET banned = ?2 WHERE playfab_id = ?1", playFabId, banned ? 1 : 0);
}

void AccountStore::ClearBans() {
    m_db.Run("UPDATE accounts SET banned = 0 WHERE banned <> 0");
}

bool AccountStore::DisplayNameTaken(const std::string& name, int64_t exceptId) {
    SqlStatement& statement =
        m_db.Query("SELECT 1 FROM accounts WHERE display_name = ?1 AND id <> ?2 LIMIT 1", name, exceptId);
    const bool taken = statement.Step();
    statement.Reset();
    return taken;
}

// The ticket is 16 digits, a dash and 64 digits. The caller must pass it on, since it cannot be
// rebuilt from the stored hash.
std::string AccountStore::CreateSession(const Account& account, int64_t nowMs, int64_t lifetimeMs) {
    // 256 random bits behind the player's id, in the shape of PlayFab's tickets.
    std::string ticket = account.playFabId + "-" + Upper(Crypto::RandomHex(32));
    m_db.Run("INSERT INTO sessions(ticket_hash, account_id, expires_ms) VALUES(?1, ?2, ?3)",
             Crypto::Sha256Hex(ticket), account.id, nowMs + lifetimeMs);
    return ticket;
}

std::optional<int64_t> AccountStore::ResolveSession(const std::string& ticket, int64_t nowMs) {
    SqlStatement& statement =
        m_db.Query("SELECT account_id FROM sessions WHERE ticket_hash = ?1 AND expires_ms > ?2",
                   Crypto::Sha256Hex(ticket), nowMs);
    if (!statement.Step()) return std::nullopt;
    const int64_t id = statement.Int(0);
    statement.Reset();
    return id;
}

// The exact opposite of the test in ResolveSession, so no session that is still accepted at nowMs
// is deleted.
void AccountStore::PurgeExpiredSessions(int64_t nowMs) {
    m_db.Run("DELETE FROM sessions WHERE expires_ms <= ?1", nowMs);
}

}  // namespace Caramora::Server
