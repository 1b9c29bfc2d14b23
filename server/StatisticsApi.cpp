#include "server/StatisticsApi.h"

#include <fmt/format.h>

#include <set>

#include "server/AccountStore.h"
#include "server/ApiError.h"
#include "server/BotSeeder.h"
#include "server/DataApi.h"
#include "server/PremiumRewards.h"
#include "server/RequestFields.h"
#include "server/TimeFormat.h"

namespace Caramora::Server {

namespace {

constexpr size_t kMaxStatisticName = 128;
constexpr size_t kMaxUpdatesPerCall = 50;
constexpr int kDefaultResults = 10;  // PlayFab: "Default 10, maximum 100"
constexpr int kMaxResults = 100;
constexpr int64_t kPreviousVersionGraceMs = 10'000;  // PlayFab keeps the old version writable for 10 seconds
// Compared with the length of the argument once serialized, not with its number of members.
constexpr size_t kMaxCloudArgumentBytes = 10'000;
const char* const kPlayerCountFunction = "UpdateEfficiencyPlayerCount";

// Client profiles may show only these members; asking for any other is refused, as PlayFab's title
// setting "Client Profile Options" does by default.
const std::set<std::string> kAllowedProfileFields = {"ShowDisplayName", "ShowAvatarUrl"};

// Once a constraints object is given, each field has to be asked for, so an empty object shows
// neither name nor avatar. The value() calls throw on a member that is not a boolean; ReadBoard
// has refused such members before a board gets here.
nlohmann::json Profile(const LeaderboardRow& row, const nlohmann::json& constraints,
                       const std::string& titleId) {
    nlohmann::json profile = {{"PlayerId", row.playFabId}, {"TitleId", titleId}};
    // Without constraints a profile shows the display name only, as PlayFab's default does.
    const bool showName = constraints.is_null() || constraints.value("ShowDisplayName", false);
    // The null test has to come first, because value() throws on anything but an object.
    const bool showAvatar = !constraints.is_null() && constraints.value("ShowAvatarUrl", false);
    if (showName && row.displayName) profile["DisplayName"] = *row.displayName;
    if (showAvatar && row.avatarUrl) profile["AvatarUrl"] = *row.avatarUrl;
    return profile;
}

}  // namespace

// The handlers capture this, so the object has to live for as long as the api may call them.
void StatisticsApi::Register(ClientApi& api) {
    api.Register("UpdatePlayerStatistics", true, [this](const Call& call) { return UpdateStatistics(call); });
    api.Register("GetLeaderboard", true, [this](const Call& call) { return GetLeaderboard(call); });
    api.Register("GetLeaderboardAroundPlayer", true,
                 [this](const Call& call) { return GetLeaderboardAroundPlayer(call); });
    api.Register("ExecuteCloudScript", true, [this](const Call& call) { return ExecuteCloudScript(call); });
}

// Settles which version a write goes to. With version 7 current, no version or 7 gives 7, 8 is
// refused as invalid, 6 is accepted only during the grace period after 7 began, and 5 is closed.
int64_t StatisticsApi::VersionToWrite(const std::string& name, const std::optional<int64_t>& asked,
                                      int64_t nowMs) const {
    const int64_t current = m_context.schedule.CurrentVersion(name, nowMs);
    if (!asked || *asked == current) return current;
    if (*asked > current)
        throw ApiError("StatisticVersionInvalid", fmt::format("{} has no version {}.", name, *asked));
    // Without a known start the grace period cannot be measured, and the previous version counts
    // as closed. The limit is exclusive: 9,999 ms after the start still passes, 10,000 ms does
    // not.
    const auto start = m_context.schedule.VersionStartMs(name, current);
    if (*asked == current - 1 && start && nowMs - *start < kPreviousVersionGraceMs) return *asked;
    throw ApiError("StatisticVersionClosedForWrites",
                   fmt::format("Version {} of {} is closed.", *asked, name));
}

// Checks every entry before UpdateStatistics seeds or stores anything, so a bad entry late in the
// list stops the call before the first write.
std::vector<StatisticsApi::Update> StatisticsApi::ReadUpdates(const Call& call) {
    const RequestFields fields(call.body);
    const nlohmann::json& list = fields.Array("Statistics", kMaxUpdatesPerCall);
    if (list.empty()) RequestFields::Fail("Statistics", "At least one statistic is required.");
    std::vector<Update> updates;
    std::set<std::string> seen;
    for (const auto& entry : list) {
        const RequestFields item(entry);
        std::string name = item.RequiredString("StatisticName", kMaxStatisticName);
        const int64_t value = item.RequiredInteger("Value", INT32_MIN, INT32_MAX);
        const auto version = item.Integer("Version", 0, UINT32_MAX);
        // A name may occur once per call even with different versions, since only the name goes
        // into the set.
        if (!seen.insert(name).second)
            throw ApiError("DuplicateStatisticName", fmt::format("{} appears more than once.", name));
        // Has to be worked out before the next line moves the name away.
        const int64_t target = VersionToWrite(name, version, call.nowMs);
        updates.push_back({std::move(name), value, target});
    }
    return updates;
}

// Combines the stored value with the new one by the statistic's configured method. A statistic
// without a setting acts as "Last", and a first value is stored as it is under each method. A
// method other than "Last", "Max" or "Min" is summed.
int64_t StatisticsApi::Aggregate(const std::string& name, std::optional<int64_t> old, int64_t value) const {
    const StatisticSetting* setting = m_context.config.FindStatistic(name);
    const std::string method = setting ? setting->aggregation : "Last";
    if (!old || method == "Last") return value;
    if (method == "Max") return std::max(*old, value);
    if (method == "Min") return std::min(*old, value);
    // Added in 64 bits so that the range test sees the true sum: 2,000,000,000 + 200,000,000 gives
    // 2,200,000,000, which is above 2,147,483,647 and is refused instead of wrapping.
    const int64_t sum = *old + value;
    if (sum > INT32_MAX || sum < INT32_MIN)
        throw ApiError("StatisticValueAggregationOverflow",
                       fmt::format("{} would leave the 32-bit range.", name));
    return sum;
}

nlohmann::json StatisticsApi::UpdateStatistics(const Call& call) {
    const std::vector<Update> updates = ReadUpdates(call);
    for (const auto& update : updates)
        m_context.bots.EnsureSeeded(m_context.db, update.name, update.version, call.nowMs);
    m_context.db.Write([&](SqlConnection& db) {
        StatisticStore statistics(db, m_context.leaderboards);
        for (const auto& update : updates) {
            if (!m_context.config.FindStatistic(update.name) && !statistics.IsKnownName(update.name)) {
                if (statistics.NameCount() >= m_context.config.maxStatisticNames)
                    throw ApiError("StatisticCountLimitExceeded",
                                   "The title has no room for another statistic.");
                statistics.AddName(update.name);
            }
            const auto old = statistics.Value(update.name, update.version, call.accountId);
            statistics.Set(update.name, update.version, call.accountId,
                           Aggregate(update.name, old, update.value), call.nowMs);
        }
    });
    return nlohmann::json::object();
}

// Does the shared work of both leaderboard calls. It returns the version really used, which
// BoardAnswer reports back, together with the opened ranks.
StatisticsApi::Board StatisticsApi::ReadBoard(const Call& call) {
    const RequestFields fields(call.body);
    Board board;
    board.name = fields.RequiredString("StatisticName", kMaxStatisticName);
    board.maxResults =
        static_cast<int>(fields.Integer("MaxResultsCount", 1, kMaxResults).value_or(kDefaultResults));
    const int64_t current = m_context.schedule.CurrentVersion(board.name, call.nowMs);
    const auto asked = fields.Integer("Version", 0, UINT32_MAX);
    // A Version sent alone selects that version. Only an explicit false makes the call ignore it
    // and use the current one.
    const bool useAsked = fields.Bool("UseSpecificVersion").value_or(true);
    board.version = asked && useAsked ? *asked : current;
    // Checked before seeding, so a request for a future version cannot put bots into it. Older
    // versions pass.
    if (board.version > current)
        throw ApiError("LeaderboardVersionNotAvailable",
                       fmt::format("{} has no version {} yet.", board.name, board.version));
    if (const nlohmann::json* constraints = fields.Object("ProfileConstraints")) {
        for (const auto& [key, value] : constraints->items()) {
            if (!value.is_boolean())
                RequestFields::Fail("ProfileConstraints", key + " must be true or false.");
            // Only a true value is refused; naming another field with false is accepted, as it
            // asks for nothing.
            if (value.get<bool>() && !kAllowedProfileFields.count(key))
                throw ApiError("RequestViewConstraintParamsNotAllowed",
                               fmt::format("Client profiles may not show {}.", key));
        }
        // Stays null when the request has no constraints, which Profile tells apart from an empty
        // object.
        board.constraints = *constraints;
    }
    // Seeded before the board is opened, so the ranks used for the answer are fetched after the
    // bots had their turn.
    m_context.bots.EnsureSeeded(m_context.db, board.name, board.version, call.nowMs);
    board.ranks = m_context.leaderboards.Open(m_context.db, board.name, board.version);
    return board;
}

// Turns ranked rows into the reply, keeping their order. Optional values that are absent are left
// out rather than sent as null.
nlohmann::json StatisticsApi::BoardAnswer(const Board& board, const std::vector<LeaderboardRow>& rows,
                                          int64_t nowMs) const {
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& row : rows) {
        nlohmann::json entry = {{"PlayFabId", row.playFabId},
                                {"StatValue", row.value},
                                {"Position", row.position},
                                {"Profile", Profile(row, board.constraints, m_context.config.titleId)}};
        // This copy of the name sits beside the profile and does not depend on the constraints.
        if (row.displayName) entry["DisplayName"] = *row.displayName;
        entries.push_back(std::move(entry));
    }
    nlohmann::json answer = {{"Leaderboard", std::move(entries)}, {"Version", board.version}};
    // Taken from the current time, not from the board's version, so a page of an old version also
    // carries the statistic's coming reset.
    if (const auto next = m_context.schedule.NextResetMs(board.name, nowMs))
        answer["NextReset"] = TimeFormat::FormatIso(*next);
    return answer;
}

nlohmann::json StatisticsApi::GetLeaderboard(const Call& call) {
    const RequestFields fields(call.body);
    const int64_t start = fields.Integer("StartPosition", 0, INT32_MAX).value_or(-1);
    if (start < 0) RequestFields::Fail("StartPosition", "The StartPosition field is required.");
    const Board board = ReadBoard(call);
    const auto rows = m_context.db.Read([&](SqlConnection& db) {
        return StatisticStore(db, m_context.leaderboards).Ranked(*board.ranks, start, board.maxResults);
    });
    return BoardAnswer(board, rows, call.nowMs);
}

nlohmann::json StatisticsApi::GetLeaderboardAroundPlayer(const Call& call) {
    const RequestFields fields(call.body);
    const auto playFabId = fields.String("PlayFabId", 32);
    const Board board = ReadBoard(call);
    const auto rows = m_context.db.Read([&](SqlConnection& db) {
        int64_t accountId = call.accountId;
        if (playFabId) {
            const auto other = AccountStore(db).FindByPlayFabId(*playFabId);
            if (!other) throw ApiError("AccountNotFound", "User not found");
            accountId = other->id;
        }
        return StatisticStore(db, m_context.leaderboards)
            .Around(*board.ranks, board.name, board.version, accountId, board.maxResults);
    });
    return BoardAnswer(board, rows, call.nowMs);
}

nlohmann::json StatisticsApi::PlayerCounts() {
    // The counts come from the leaderboards themselves, not from the positions the client reports.
    DataApi::SeedCountedBoards(m_context);
    const auto counts =
        m_context.db.Read([&](SqlConnection& db) { return DataApi::PlayerCounts(m_context, db); });
    nlohmann::json result = nlohmann::json::object();
    for (const auto& [key, count] : counts) result[key] = count;
    return result;
}

nlohmann::json StatisticsApi::ExecuteCloudScript(const Call& call) {
    const RequestFields fields(call.body);
    const std::string function = fields.RequiredString("FunctionName", 128);
    const auto parameter = call.body.find("FunctionParameter");
    if (parameter != call.body.end() && ClientApi::Dump(*parameter).size() > kMaxCloudArgumentBytes)
        throw ApiError("CloudScriptFunctionArgumentSizeExceeded", "The function argument is too large.");
    fields.Bool("GeneratePlayStreamEvent");
    nlohmann::json result;
    if (function == kPlayerCountFunction)
        result = PlayerCounts();
    else if (function == PremiumRewards::kFunctionName)
        result = PremiumRewards(m_context).Grant(
            call, parameter != call.body.end() ? *parameter : nlohmann::json::object());
    else
        throw ApiError("CloudScriptNotFound", fmt::format("No cloud function is named {}.", function));
    return nlohmann::json{{"FunctionName", function},    {"Revision", 1},
                          {"FunctionResult", result},    {"Logs", nlohmann::json::array()},
                          {"ExecutionTimeSeconds", 0.0}, {"ProcessorTimeSeconds", 0.0},
                          {"MemoryConsumedBytes", 0},    {"APIRequestsIssued", 0},
                          {"HttpRequestsIssued", 0}};
}

}  // namespace Caramora::Server
