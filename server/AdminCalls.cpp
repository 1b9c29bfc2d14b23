#include "server/AdminCalls.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "server/AccountApi.h"
#include "server/AccountStore.h"
#include "server/AdminStore.h"
#include "server/ApiError.h"
#include "server/DataApi.h"
#include "server/RequestFields.h"
#include "server/TimeFormat.h"

namespace Caramora::Server {

namespace {

constexpr size_t kMaxIdentifierBytes = 128;
constexpr size_t kMaxBansPerCall = 100;
constexpr size_t kMaxReasonBytes = 140;  // PlayFab's limit on a ban's reason
constexpr size_t kMaxTitleKeyBytes = 256;
constexpr int64_t kMaxBanHours = 24 * 365 * 100;
constexpr int kDefaultAuditRows = 50;
constexpr int kMaxAuditRows = 500;

nlohmann::json BanJson(const BanRecord& ban, const std::string& playFabId) {
    nlohmann::json data = {{"BanId", std::to_string(ban.id)},
                           {"PlayFabId", playFabId},
                           {"Reason", ban.reason},
                           {"Created", TimeFormat::FormatIso(ban.createdMs)},
                           {"Active", ban.active}};
    data["Expires"] =
        ban.expiresMs ? nlohmann::json(TimeFormat::FormatIso(*ban.expiresMs)) : nlohmann::json();
    return data;
}

nlohmann::json BanList(const std::vector<BanRecord>& bans, const std::string& playFabId) {
    nlohmann::json list = nlohmann::json::array();
    for (const BanRecord& ban : bans) list.push_back(BanJson(ban, playFabId));
    return list;
}

void Audit(SqlConnection& db, const AdminCall& call, const char* action, const std::string& target,
           const nlohmann::json& before, const nlohmann::json& after) {
    AdminStore(db).Audit(AuditRecord{0, call.nowMs, call.who, action, target, before.dump(), after.dump()});
}

}  // namespace

void AdminCalls::Register(AdminApi& api) {
    api.Register("GetUserAccountInfo", [this](const AdminCall& call) { return GetUserAccountInfo(call); });
    api.Register("BanUsers", [this](const AdminCall& call) { return BanUsers(call); });
    api.Register("RevokeAllBansForUser",
                 [this](const AdminCall& call) { return RevokeAllBansForUser(call); });
    api.Register("GetUserBans", [this](const AdminCall& call) { return GetUserBans(call); });
    api.Register("GetTitleData", [this](const AdminCall& call) { return GetTitleData(call); });
    api.Register("SetTitleData", [this](const AdminCall& call) { return SetTitleData(call); });
    api.Register("GetAuditLog", [this](const AdminCall& call) { return GetAuditLog(call); });
}

Account AdminCalls::Find(SqlConnection& db, const nlohmann::json& body, bool anyIdentifier) {
    const RequestFields fields(body);
    AccountStore accounts(db, m_context.identityKey);
    std::optional<Account> account;
    if (const auto id = fields.String("PlayFabId", 32)) {
        account = accounts.FindByPlayFabId(*id);
    } else if (!anyIdentifier) {
        RequestFields::Fail("PlayFabId", "The PlayFabId field is required.");
    } else if (const auto name = fields.String("TitleDisplayName", kMaxIdentifierBytes)) {
        account = accounts.FindByDisplayName(*name);
    } else if (const auto custom = fields.String("CustomId", kMaxIdentifierBytes)) {
        account = accounts.FindByIdentity("custom", *custom);
    } else if (const auto device = fields.String("AndroidDeviceId", kMaxIdentifierBytes)) {
        account = accounts.FindByIdentity("android", *device);
    } else {
        RequestFields::Fail("PlayFabId",
                            "Name the player by PlayFabId, TitleDisplayName, CustomId or "
                            "AndroidDeviceId.");
    }
    if (!account) throw ApiError("AccountNotFound", "User not found");
    return *account;
}

nlohmann::json AdminCalls::GetUserAccountInfo(const AdminCall& call) {
    return m_context.db.Read([&](SqlConnection& db) {
        return nlohmann::json{
            {"UserInfo", AccountApi::AccountInfo(m_context, db, Find(db, call.body, true), true)}};
    });
}

nlohmann::json AdminCalls::BanUsers(const AdminCall& call) {
    const nlohmann::json& bans = RequestFields(call.body).Array("Bans", kMaxBansPerCall);
    if (bans.empty()) RequestFields::Fail("Bans", "The Bans field needs at least one ban.");
    for (const auto& ban : bans)
        if (!ban.is_object()) RequestFields::Fail("Bans", "Each ban must be an object.");
    return m_context.db.Write([&](SqlConnection& db) {
        nlohmann::json data = nlohmann::json::array();
        for (const auto& request : bans) {
            const RequestFields fields(request);
            const Account account = Find(db, request, false);
            const std::string reason = fields.String("Reason", kMaxReasonBytes).value_or("");
            const auto hours = fields.Integer("DurationInHours", 1, kMaxBanHours);
            const std::optional<int64_t> expires =
                hours ? std::optional<int64_t>(call.nowMs + *hours * 3600 * 1000) : std::nullopt;
            AdminStore admin(db);
            const BanRecord ban = admin.AddBan(account.id, reason, expires, call.nowMs);
            // A banned player's tickets stop working now, not when they run out.
            AccountStore(db).EndSessions(account.id);
            nlohmann::json entry = BanJson(ban, account.playFabId);
            Audit(db, call, "BanUser", account.playFabId, {{"isBanned", account.banned}}, entry);
            data.push_back(std::move(entry));
        }
        return nlohmann::json{{"BanData", std::move(data)}};
    });
}

nlohmann::json AdminCalls::RevokeAllBansForUser(const AdminCall& call) {
    return m_context.db.Write([&](SqlConnection& db) {
        const Account account = Find(db, call.body, false);
        AdminStore admin(db);
        const std::vector<BanRecord> before = admin.ActiveBans(account.id, call.nowMs);
        admin.RevokeAll(account.id);
        // A ban the settings list is theirs to lift.
        const auto& listed = m_context.config.bannedPlayers;
        const bool stillBanned = std::find(listed.begin(), listed.end(), account.playFabId) != listed.end();
        if (stillBanned) AccountStore(db).SetBanned(account.playFabId, true);
        nlohmann::json revoked = BanList(before, account.playFabId);
        for (auto& ban : revoked) ban["Active"] = false;
        Audit(db, call, "RevokeAllBansForUser", account.playFabId,
              {{"isBanned", account.banned}, {"Bans", BanList(before, account.playFabId)}},
              {{"isBanned", stillBanned}});
        return nlohmann::json{{"BanData", std::move(revoked)}};
    });
}

nlohmann::json AdminCalls::GetUserBans(const AdminCall& call) {
    return m_context.db.Read([&](SqlConnection& db) {
        const Account account = Find(db, call.body, false);
        return nlohmann::json{{"BanData", BanList(AdminStore(db).Bans(account.id), account.playFabId)}};
    });
}

nlohmann::json AdminCalls::GetTitleData(const AdminCall& call) {
    const auto keys = RequestFields(call.body).StringList("Keys", 1000, kMaxTitleKeyBytes);
    return m_context.db.Read([&](SqlConnection& db) {
        return nlohmann::json{{"Data", DataApi::TitleData(m_context, db, keys)}};
    });
}

nlohmann::json AdminCalls::SetTitleData(const AdminCall& call) {
    const RequestFields fields(call.body);
    const std::string key = fields.RequiredString("Key", kMaxTitleKeyBytes);
    if (key.empty()) RequestFields::Fail("Key", "The Key field may not be empty.");
    if (m_context.config.playerCountKeys.count(key))
        RequestFields::Fail("Key", "That key is counted by the server and cannot be set.");
    // No value (or null) removes the key, as PlayFab's call does.
    const std::optional<std::string> value = fields.String("Value", m_context.config.maxApiBodyBytes);
    m_context.db.Write([&](SqlConnection& db) {
        const nlohmann::json before = DataApi::TitleData(m_context, db, {key});
        AdminStore(db).SetTitleData(key, value, call.nowMs);
        const nlohmann::json after = DataApi::TitleData(m_context, db, {key});
        Audit(db, call, "SetTitleData", key, {{"Value", before.value(key, nlohmann::json())}},
              {{"Value", after.value(key, nlohmann::json())}});
    });
    return nlohmann::json::object();
}

nlohmann::json AdminCalls::GetAuditLog(const AdminCall& call) {
    const RequestFields fields(call.body);
    const auto count = fields.Integer("Count", 1, kMaxAuditRows).value_or(kDefaultAuditRows);
    const auto beforeId = fields.Integer("BeforeId", 1, INT64_MAX);
    return m_context.db.Read([&](SqlConnection& db) {
        nlohmann::json records = nlohmann::json::array();
        for (const AuditRecord& record : AdminStore(db).AuditLog(static_cast<int>(count), beforeId))
            records.push_back({{"Id", record.id},
                               {"Time", TimeFormat::FormatIso(record.atMs)},
                               {"Who", record.who},
                               {"Action", record.action},
                               {"Target", record.target},
                               {"Before", nlohmann::json::parse(record.before, nullptr, false)},
                               {"After", nlohmann::json::parse(record.after, nullptr, false)}});
        return nlohmann::json{{"Records", std::move(records)}};
    });
}

}  // namespace Caramora::Server
