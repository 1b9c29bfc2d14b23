#include "server/AccountApi.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

#include "server/ApiError.h"
#include "server/BotSeeder.h"
#include "server/Crypto.h"
#include "server/DataApi.h"
#include "server/EconomyStore.h"
#include "server/RequestFields.h"
#include "server/TimeFormat.h"

namespace Caramora::Server {

namespace {

constexpr size_t kMaxIdentifierBytes = 128;
// 86,400,000 ms, one day, added to the call time to give TokenExpiration in the login reply.
constexpr int64_t kEntityTokenLifetimeMs = 24 * 3600 * 1000;

// Works on bytes. The cast matters where char is signed: bytes from 0x80 up would be negative,
// pass as less than 0x20 and make all non-ASCII text look like control characters.
bool HasControlCharacters(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// The lambda takes unsigned char because std::tolower is undefined for negative values. It folds
// single bytes, so in the default C locale only A to Z change.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The entity is identified by the title player id, not the PlayFab id; TitleInfo and the login
// reply both use this form.
nlohmann::json EntityKey(const Account& account) {
    return {{"Id", account.titlePlayerId},
            {"Type", "title_player_account"},
            {"TypeString", "title_player_account"}};
}

std::vector<std::string> BotNames(const BotSeeder& bots) {
    std::vector<std::string> names;
    for (const BotRow& bot : bots.Rows()) names.push_back(bot.name);
    return names;
}

}  // namespace

AccountApi::AccountApi(ServerContext& context) : m_context(context), m_nameRules(BotNames(context.bots)) {}

// The logins pass false and the others true; the handlers registered with true rely on
// call.accountId, which Login does not read. The kinds "android" and "custom" must match those
// AccountInfo and LinkCustomId use, or stored identifiers will not be found. The lambdas hold
// this, so the object must outlive them.
void AccountApi::Register(ClientApi& api) {
    api.Register("LoginWithAndroidDeviceID", false,
                 [this](const Call& call) { return Login(call, "AndroidDeviceId", "android", "Android"); });
    api.Register("LoginWithCustomID", false,
                 [this](const Call& call) { return Login(call, "CustomId", "custom", "CustomId"); });
    api.Register("GetAccountInfo", true, [this](const Call& call) { return GetAccountInfo(call); });
    api.Register("LinkCustomID", true, [this](const Call& call) { return LinkCustomId(call); });
    api.Register("UpdateUserTitleDisplayName", true,
                 [this](const Call& call) { return UpdateDisplayName(call); });
    api.Register("UpdateAvatarUrl", true, [this](const Call& call) { return UpdateAvatarUrl(call); });
}

// FirstLogin repeats the creation time, as Account carries no separate value for it. Name, avatar
// and last login are left out when unset rather than sent as null.
nlohmann::json AccountApi::TitleInfo(const Account& account) {
    nlohmann::json info = {{"Origination", account.origination},
                           {"Created", TimeFormat::FormatIso(account.createdMs)},
                           {"FirstLogin", TimeFormat::FormatIso(account.createdMs)},
                           {"isBanned", account.banned},
                           {"TitlePlayerAccount", EntityKey(account)}};
    if (account.displayName) info["DisplayName"] = *account.displayName;
    if (account.avatarUrl) info["AvatarUrl"] = *account.avatarUrl;
    if (account.lastLoginMs) info["LastLogin"] = TimeFormat::FormatIso(*account.lastLoginMs);
    return info;
}

nlohmann::json AccountApi::AccountInfo(SqlConnection& db, const Account& account, bool own) {
    nlohmann::json info = {{"PlayFabId", account.playFabId},
                           {"Created", TimeFormat::FormatIso(account.createdMs)},
                           {"TitleInfo", TitleInfo(account)}};
    if (!own) return info;  // another player's identifiers are theirs alone
    AccountStore accounts(db, m_context.identityKey);
    if (const auto device = accounts.Identity(account.id, "android"))
        info["AndroidDeviceInfo"] = {{"AndroidDeviceId", *device}};
    if (const auto custom = accounts.Identity(account.id, "custom"))
        info["CustomIdInfo"] = {{"CustomId", *custom}};
    return info;
}

nlohmann::json AccountApi::InfoPayload(SqlConnection& db, const Account& account,
                                       const nlohmann::json& parameters) {
    const RequestFields fields(parameters);
    nlohmann::json payload = nlohmann::json::object();
    if (fields.Bool("GetUserAccountInfo").value_or(false))
        payload["AccountInfo"] = AccountInfo(db, account, true);
    if (fields.Bool("GetTitleData").value_or(false))
        payload["TitleData"] =
            DataApi::TitleData(m_context, db, fields.StringList("TitleDataKeys", 100, 256));
    if (fields.Bool("GetUserData").value_or(false))
        payload["UserData"] =
            DataApi::UserData(db, account.id, fields.StringList("UserDataKeys", 100, 256), false);
    if (fields.Bool("GetUserVirtualCurrency").value_or(false))
        payload["UserVirtualCurrency"] = EconomyStore(db).Balances(account.id);
    if (fields.Bool("GetUserInventory").value_or(false))
        payload["UserInventory"] = EconomyStore(db).Inventory(account.id);
    return payload;
}

nlohmann::json AccountApi::Login(const Call& call, const char* idField, const char* kind,
                                 const char* origination) {
    const RequestFields fields(call.body);
    const std::string externalId = fields.RequiredString(idField, kMaxIdentifierBytes);
    const std::string titleId = fields.String("TitleId", 64).value_or("");
    if (!m_context.config.titleId.empty() && titleId != m_context.config.titleId)
        RequestFields::Fail("TitleId", "The title id does not match this server's title.");
    const bool createAccount = fields.Bool("CreateAccount").value_or(false);
    const nlohmann::json* infoParameters = fields.Object("InfoRequestParameters");
    const ServerConfig& config = m_context.config;
    if (infoParameters) DataApi::SeedCountedBoards(m_context);
    return m_context.db.Write([&](SqlConnection& db) {
        AccountStore accounts(db, m_context.identityKey);
        std::optional<Account> account = accounts.FindByIdentity(kind, externalId);
        const bool created = !account;
        if (created) {
            if (!createAccount) throw ApiError("AccountNotFound", "User not found");
            if (!config.allowPlayerCreation)
                throw ApiError("PlayerCreationDisabled", "Player creation is disabled.");
            account = accounts.Create(kind, externalId, origination, call.nowMs);
            EconomyStore(db).OpenCurrencies(account->id, config.virtualCurrencies);
        }
        const std::optional<int64_t> previousLogin = account->lastLoginMs;
        accounts.SetLastLogin(account->id, call.nowMs);
        accounts.PurgeExpiredSessions(call.nowMs);
        nlohmann::json result = {
            {"PlayFabId", account->playFabId},
            {"SessionTicket", accounts.CreateSession(*account, call.nowMs, config.sessionSeconds * 1000)},
            {"NewlyCreated", created},
            {"SettingsForUser",
             {{"NeedsAttribution", false}, {"GatherDeviceInfo", true}, {"GatherFocusInfo", true}}},
            {"EntityToken",
             {{"EntityToken", Crypto::Base64Encode(Crypto::RandomHex(32))},
              {"TokenExpiration", TimeFormat::FormatIso(call.nowMs + kEntityTokenLifetimeMs)},
              {"Entity", EntityKey(*account)}}},
            {"TreatmentAssignment",
             {{"Variants", nlohmann::json::array()}, {"Variables", nlohmann::json::array()}}}};
        if (previousLogin) result["LastLoginTime"] = TimeFormat::FormatIso(*previousLogin);
        if (infoParameters) result["InfoResultPayload"] = InfoPayload(db, *account, *infoParameters);
        return result;
    });
}

nlohmann::json AccountApi::LinkCustomId(const Call& call) {
    const RequestFields fields(call.body);
    const std::string customId = fields.RequiredString("CustomId", kMaxIdentifierBytes);
    const bool force = fields.Bool("ForceLink").value_or(false);
    return m_context.db.Write([&](SqlConnection& db) {
        AccountStore accounts(db, m_context.identityKey);
        const std::optional<Account> holder = accounts.FindByIdentity("custom", customId);
        if (holder && holder->id != call.accountId) {
            if (holder->banned)
                throw ApiError("AccountLinkedToABannedPlayer", "The custom id belongs to a banned player.");
            if (!force)
                throw ApiError("LinkedIdentifierAlreadyClaimed",
                               "The custom id is linked to another player.");
        }
        // An account holds one custom id: linking a new one retires the old (a renewed recovery code).
        accounts.Link(call.accountId, "custom", customId);
        return nlohmann::json::object();
    });
}

nlohmann::json AccountApi::GetAccountInfo(const Call& call) {
    const RequestFields fields(call.body);
    const auto playFabId = fields.String("PlayFabId", 32);
    // Lookups by e-mail, user name or title display name find no one: accounts here have none of them.
    if (fields.String("Email", 256) || fields.String("Username", 256) ||
        fields.String("TitleDisplayName", 256))
        throw ApiError("AccountNotFound", "User not found");
    return m_context.db.Read([&](SqlConnection& db) {
        AccountStore accounts(db);
        const auto account =
            playFabId ? accounts.FindByPlayFabId(*playFabId) : accounts.FindById(call.accountId);
        if (!account) throw ApiError("AccountNotFound", "User not found");
        return nlohmann::json{{"AccountInfo", AccountInfo(db, *account, account->id == call.accountId)}};
    });
}

nlohmann::json AccountApi::UpdateDisplayName(const Call& call) {
    const RequestFields fields(call.body);
    const std::string name = fields.RequiredString("DisplayName", DisplayNameRules::kMaxCharacters * 4);
    if (const std::string problem = m_nameRules.Problem(name); !problem.empty())
        RequestFields::Fail("DisplayName", problem);
    if (m_nameRules.Reserved(name)) throw ApiError("NameNotAvailable", "Name not available");
    const std::string lowered = Lower(name);
    for (const auto& word : m_context.config.blockedNameWords)
        if (!word.empty() && lowered.find(Lower(word)) != std::string::npos)
            throw ApiError("ProfaneDisplayName", "The display name is not allowed.");
    return m_context.db.Write([&](SqlConnection& db) {
        AccountStore accounts(db);
        if (m_context.config.uniqueDisplayNames && accounts.DisplayNameTaken(name, call.accountId))
            throw ApiError("NameNotAvailable", "Name not available");
        accounts.SetDisplayName(call.accountId, name);
        return nlohmann::json{{"DisplayName", name}};
    });
}

nlohmann::json AccountApi::UpdateAvatarUrl(const Call& call) {
    const RequestFields fields(call.body);
    const auto url = fields.String("ImageUrl", m_context.config.maxAvatarUrlBytes);
    if (!url) RequestFields::Fail("ImageUrl", "The ImageUrl field is required.");
    if (HasControlCharacters(*url))
        RequestFields::Fail("ImageUrl", "The ImageUrl field holds control characters.");
    m_context.db.Write([&](SqlConnection& db) {
        AccountStore(db).SetAvatarUrl(call.accountId, url->empty() ? std::nullopt : url);
    });
    return nlohmann::json::object();
}

}  // namespace Caramora::Server
