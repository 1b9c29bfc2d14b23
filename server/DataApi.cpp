#include "server/DataApi.h"

#include <algorithm>

#include "server/AccountStore.h"
#include "server/ApiError.h"
#include "server/BotSeeder.h"
#include "server/RequestFields.h"
#include "server/StatisticStore.h"
#include "server/TimeFormat.h"
#include "server/UserDataStore.h"

namespace Caramora::Server {

namespace {

constexpr size_t kMaxKeysAsked = 100;

std::string Trim(const std::string& text) {
    // For "  a b\t" the first kept index is 2 and the last is 4, so 4 - 2 + 1 = 3 characters
    // remain: "a b". Inner blanks survive.
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text leaves here, so the backward search below is sure to find a character.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool Wanted(const std::vector<std::string>& keys, const std::string& key) {
    // An empty list means no filter. A key that was asked for but does not exist is just absent
    // from the reply.
    return keys.empty() || std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

void DataApi::Register(ClientApi& api) {
    api.Register("GetTitleData", true, [this](const Call& call) {
        const RequestFields fields(call.body);
        const auto keys = fields.StringList("Keys", kMaxKeysAsked, m_context.config.maxUserDataKeyBytes);
        fields.String("OverrideLabel", 256);  // ignored for game clients, as PlayFab does
        SeedCountedBoards(m_context);
        return m_context.db.Read([&](SqlConnection& db) {
            return nlohmann::json{{"Data", TitleData(m_context, db, keys)}};
        });
    });
    api.Register("GetTime", true, [](const Call& call) {
        return nlohmann::json{{"Time", TimeFormat::FormatIso(call.nowMs)}};
    });
    api.Register("GetUserData", true, [this](const Call& call) { return GetUserData(call); });
    api.Register("UpdateUserData", true, [this](const Call& call) {
        return UpdateData(call, static_cast<int>(UserDataStore::Scope::kUser));
    });
    api.Register("UpdateUserPublisherData", true, [this](const Call& call) {
        return UpdateData(call, static_cast<int>(UserDataStore::Scope::kPublisher));
    });
}

void DataApi::SeedCountedBoards(const ServerContext& context) {
    // One clock reading serves all boards, so the version and the time passed for a board agree.
    const int64_t now = context.clock.NowMs();
    for (const auto& [key, statistic] : context.config.playerCountKeys)
        context.bots.EnsureSeeded(context.db, statistic, context.schedule.CurrentVersion(statistic, now),
                                  now);
}

std::map<std::string, int64_t> DataApi::PlayerCounts(const ServerContext& context, SqlConnection& db) {
    std::map<std::string, int64_t> counts;
    StatisticStore statistics(db, context.leaderboards);
    const int64_t now = context.clock.NowMs();
    for (const auto& [key, statistic] : context.config.playerCountKeys)
        counts[key] = statistics.Count(statistic, context.schedule.CurrentVersion(statistic, now));
    return counts;
}

nlohmann::json DataApi::TitleData(const ServerContext& context, SqlConnection& db,
                                  const std::vector<std::string>& keys) {
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [key, value] : context.config.titleData)
        if (Wanted(keys, key)) data[key] = value;
    for (const auto& [key, count] : PlayerCounts(context, db))
        if (Wanted(keys, key)) data[key] = std::to_string(count);
    return data;
}

nlohmann::json DataApi::UserData(SqlConnection& db, int64_t accountId, const std::vector<std::string>& keys,
                                 bool publicOnly) {
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [key, record] :
         UserDataStore(db, UserDataStore::Scope::kUser).Get(accountId, keys, publicOnly))
        data[key] = {{"Value", record.value},
                     {"Permission", record.permission},
                     {"LastUpdated", TimeFormat::FormatIso(record.updatedMs)}};
    return data;
}

nlohmann::json DataApi::GetUserData(const Call& call) {
    const RequestFields fields(call.body);
    const auto keys = fields.StringList("Keys", kMaxKeysAsked, m_context.config.maxUserDataKeyBytes);
    const auto sinceVersion = fields.Integer("IfChangedFromDataVersion", 0, UINT32_MAX);
    const auto playFabId = fields.String("PlayFabId", 32);
    return m_context.db.Read([&](SqlConnection& db) {
        int64_t accountId = call.accountId;
        if (playFabId) {
            const auto other = AccountStore(db).FindByPlayFabId(*playFabId);
            if (!other) throw ApiError("AccountNotFound", "User not found");
            accountId = other->id;
        }
        const int64_t version = UserDataStore(db, UserDataStore::Scope::kUser).Version(accountId);
        nlohmann::json result = {{"DataVersion", version}};
        if (!sinceVersion || version > *sinceVersion)
            result["Data"] = UserData(db, accountId, keys, accountId != call.accountId);
        return result;
    });
}

nlohmann::json DataApi::UpdateData(const Call& call, int scope) {
    const ServerConfig& config = m_context.config;
    const RequestFields fields(call.body);
    std::map<std::string, std::optional<std::string>> changes;
    if (const nlohmann::json* data = fields.Object("Data")) {
        for (const auto& [rawKey, value] : data->items()) {
            const std::string key = Trim(rawKey);
            if (key.empty() || key[0] == '!')
                RequestFields::Fail("Data", "Keys may not be empty or begin with '!'.");
            if (key.size() > config.maxUserDataKeyBytes)
                throw ApiError("KeyLengthExceeded", "A data key is longer than the title allows.");
            if (value.is_null())
                changes[key] = std::nullopt;
            else if (!value.is_string())
                RequestFields::Fail("Data", "Data values must be strings.");
            else if (value.get_ref<const std::string&>().size() > config.maxUserDataValueBytes)
                throw ApiError("DataLengthExceeded", "A data value is longer than the title allows.");
            else
                changes[key] = value.get<std::string>();
        }
    }
    for (const auto& key :
         fields.StringList("KeysToRemove", config.maxUserDataKeysPerRequest, config.maxUserDataKeyBytes))
        changes[Trim(key)] = std::nullopt;
    if (changes.size() > config.maxUserDataKeysPerRequest)
        throw ApiError("TooManyKeys", "The request changes more keys than the title allows at once.");
    const std::string permission = fields.String("Permission", 16).value_or("Private");
    if (permission != "Private" && permission != "Public")
        RequestFields::Fail("Permission", "Permission must be Private or Public.");
    const auto version = m_context.db.Write([&](SqlConnection& db) {
        return UserDataStore(db, static_cast<UserDataStore::Scope>(scope))
            .Update(call.accountId, changes, permission, call.nowMs);
    });
    return nlohmann::json{{"DataVersion", version}};
}

}  // namespace Caramora::Server
