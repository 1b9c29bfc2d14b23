#include "src/competition/BaaSLeaderboardManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/platform/Log.h"
#include "src/competition/EfficiencyManager.h"
#include "src/competition/EfficiencyNetworthTitlePositionController.h"
#include "src/competition/LeaderboardLists.h"
#include "src/competition/TitleDataNumbers.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/data/DataManager.h"
#include "src/economy/CurrencyManager.h"
#include "src/online/BaaSManager.h"
#include "src/online/IsoTime.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {
namespace {

using Lists = LeaderboardLists;

// A statistic value: whole, inside the 32 bits the backend stores.
long long StatisticValue(double value) {
    // NaN has to go first: clamping leaves it NaN, and casting that to an integer is undefined.
    if (std::isnan(value)) return 0;
    // The fraction is cut toward zero before the clamp: 3.9 gives 3, -3.9 gives -3, and 5e9 gives
    // 2147483647.
    return static_cast<long long>(std::clamp(std::trunc(value), double(INT32_MIN), double(INT32_MAX)));
}

// Title data counts: a 0 becomes 1 so percentages never divide by 0; an unreadable one keeps the last.
void ReadCount(const BaaSManager& backend, const char* key, int& count) {
    const auto value = TitleDataNumbers::ParseWhole(backend.GetTitleDataValue(key));
    if (!value) return;
    // The clamp runs on 64 bits, before the cast could lose digits: 3000000000 becomes 2147483647,
    // and a negative count becomes 1.
    count = *value == 0 ? 1 : static_cast<int>(std::clamp<std::int64_t>(*value, 1, INT32_MAX));
}

}  // namespace

// The state provider captures this object, so OnDestroy has to remove it under the same name.
void BaaSLeaderboardManager::Awake() {
    GlobalController::Register(*this);
    StateReport::SetProvider(kStateProvider, [this](nlohmann::json& state) { WriteState(state); });
}

// Keeps the backend pointer that the other methods test before use; without a backend, nothing is
// subscribed and no posting starts.
void BaaSLeaderboardManager::Start() {
    if (DataManager* data = GlobalController::DataManager())
        m_LeaderboardNotationData = data->GetLeaderboardNotationData();
    m_backend = GlobalController::BaaSManager();
    if (!m_backend) return;
    m_backend->OnPlayfabLoginReturned.Add({this, &BaaSLeaderboardManager::OnPlayfabLoginReturned});
    m_backend->m_OnPlayFabTitleDataReturned.Add({this, &BaaSLeaderboardManager::ReadPlayerCounts});
    m_backend->m_OnLeaderboardRefreshDue.Add({this, &BaaSLeaderboardManager::RefreshDue});
    // Title data that came before the subscription above would otherwise go unread until the next
    // time it is returned.
    if (m_backend->TitleData()) ReadPlayerCounts();
    // The session may have logged in before the boards woke.
    if (m_backend->IsClientLoggedIn()) OnPlayfabLoginReturned();
}

void BaaSLeaderboardManager::OnDestroy() {
    StateReport::RemoveProvider(kStateProvider);
    // The kept pointer says nothing about whether the backend still exists during teardown, so the
    // controller is asked again before the handlers are detached.
    if (!m_backend || !GlobalController::BaaSManager()) return;
    m_backend->OnPlayfabLoginReturned.Remove({this, &BaaSLeaderboardManager::OnPlayfabLoginReturned});
    m_backend->m_OnPlayFabTitleDataReturned.Remove({this, &BaaSLeaderboardManager::ReadPlayerCounts});
    m_backend->m_OnLeaderboardRefreshDue.Remove({this, &BaaSLeaderboardManager::RefreshDue});
}

void BaaSLeaderboardManager::OnPlayfabLoginReturned() {
    // A login after a lost session starts the posting afresh rather than twice.
    CancelInvoke("PostPlayerLeaderboardValues");
    // The name must match the one given to CancelInvoke above, or a second login would leave two
    // repeating posts running. The delay of 0 makes the first post due without waiting out an
    // interval.
    InvokeRepeating(
        "PostPlayerLeaderboardValues", [this] { PostPlayerLeaderboardValues(); }, 0, kPostInterval);
}

void BaaSLeaderboardManager::ReadPlayerCounts() {
    if (!m_backend || !m_backend->IsClientLoggedIn()) return;
    ReadCount(*m_backend, "PlayerCountNetworthLeaderboard", m_NetworthLeaderboardPlayerCount);
    ReadCount(*m_backend, "PlayerCountEfficiencyLeaderboard", m_EfficiencyLeaderboardPlayerCount);
    ReadCount(*m_backend, "PlayerCountTrophyLeaderboard", m_TrophyLeaderboardPlayerCount);
    // The title position controller reads the count from its own static, so that copy has to
    // follow each update here.
    EfficiencyNetworthTitlePositionController::s_EfficiencyPlayerCount = m_EfficiencyLeaderboardPlayerCount;
}

// Passes empty callbacks: the answers still refresh the stored lists and positions, and the
// handlers test the callback before calling it.
void BaaSLeaderboardManager::RefreshDue() {
    RetrieveLeaderboardEfficiencyData({});
    RetrieveLeaderboardTrophyData({});
}

// Builds the body shared by both kinds of request. Only a top request names a start position,
// since the other kind is centred on the player. The trophy board asks for version 0, the same
// version its posts name; the efficiency board leaves the version out and learns the current one
// from the answer.
nlohmann::ordered_json BaaSLeaderboardManager::BoardRequest(const char* statistic, bool top,
                                                            bool withVersion) const {
    nlohmann::ordered_json request;
    if (top) request["StartPosition"] = 0;
    request["StatisticName"] = statistic;
    request["MaxResultsCount"] = kMaxResultsCount;
    request["ProfileConstraints"] = {{"ShowAvatarUrl", true}, {"ShowDisplayName", true}};
    if (withVersion) request["Version"] = 0;
    return request;
}

// Sends two independent requests that share the callback, so it can run twice, in either order,
// with one of its two pointers null each time. It is not called for a request that fails, nor when
// the player is not logged in.
void BaaSLeaderboardManager::RetrieveLeaderboardEfficiencyData(Callback callback) {
    if (!m_backend || !m_backend->IsClientLoggedIn()) return;
    PlayFabClient& client = m_backend->Client();
    client.Call(
        "GetLeaderboardAroundPlayer", BoardRequest(kEfficiencyStatistic, false, false),
        [this, callback](const nlohmann::json& data) { OnEfficiencyAround(data, callback); }, &LogFailure);
    client.Call(
        "GetLeaderboard", BoardRequest(kEfficiencyStatistic, true, false),
        [this, callback](const nlohmann::json& data) { OnEfficiencyTop(data, callback); },
        [this](const PlayFabError& error) {
            LogFailure(error);
            m_OnEfficiencyLeaderboardReturned.Invoke();
        });
}

// Works like the efficiency fetch, but a failure of either request is only logged and no event is
// raised.
void BaaSLeaderboardManager::RetrieveLeaderboardTrophyData(Callback callback) {
    if (!m_backend || !m_backend->IsClientLoggedIn()) return;
    PlayFabClient& client = m_backend->Client();
    client.Call(
        "GetLeaderboardAroundPlayer", BoardRequest(kTrophyStatistic, false, true),
        [this, callback](const nlohmann::json& data) { OnTrophyAround(data, callback); }, &LogFailure);
    client.Call(
        "GetLeaderboard", BoardRequest(kTrophyStatistic, true, true),
        [this, callback](const nlohmann::json& data) { OnTrophyTop(data, callback); }, &LogFailure);
}

// The two fields treat bad input differently: a missing or unreadable reset time clears the kept
// one, while a missing version leaves the last one in place.
void BaaSLeaderboardManager::ReadReset(const nlohmann::json& data) {
    const auto reset = data.find("NextReset");
    m_NextEfficiencyReset =
        reset != data.end() && reset->is_string() ? IsoTime::Parse(reset->get<std::string>()) : std::nullopt;
    const auto version = data.find("Version");
    if (version != data.end() && version->is_number_integer())
        m_EfficiencyLeaderboardVersion =
            static_cast<int>(std::clamp<long long>(version->get<long long>(), 0, INT32_MAX));
}

// The list is copied and cleared before the call, so a handler that subscribes again while it runs
// stays registered for the next answer instead of being wiped.
void BaaSLeaderboardManager::RaiseEfficiencyReturned() {
    const Orlu::MulticastDelegate<> once = m_OnEfficiencyLeaderboardReturned;
    m_OnEfficiencyLeaderboardReturned.Clear();
    once.Invoke();
}

std::string BaaSLeaderboardManager::PlayerId() const {
    if (!m_backend) return "";
    // Until the account information comes, the login's answer names the player.
    return m_backend->UserPlayfabId().empty() ? m_backend->UserTitleId() : m_backend->UserPlayfabId();
}

// Returns the position counted from 0, or -1 when the player is not among the rows. An empty id
// matches nothing, so rows without an id are not taken for the player before login.
int BaaSLeaderboardManager::FindPlayer(const Entries& entries) const {
    const std::string id = PlayerId();
    for (const PlayerLeaderboardEntry& entry : entries)
        if (!id.empty() && entry.PlayFabId == id) return entry.Position;
    return -1;
}

void BaaSLeaderboardManager::UpdateHighestRank(int position) {
    ProfileManager* profile = GlobalController::ProfileManager();
    if (!profile) return;
    int& highest = profile->State().highestEfficiencyRankReached;
    // Lower is better, and -1 stands for no rank yet: from -1, position 12 is stored as 12, a
    // later 7 replaces it, and a later 20 leaves 7. The stored rank counts from 0.
    highest = highest == -1 ? position : std::min(highest, position);
}

void BaaSLeaderboardManager::OnEfficiencyAround(const nlohmann::json& data, const Callback& callback) {
    ReadReset(data);
    RaiseEfficiencyReturned();
    Entries entries = PlayerLeaderboardEntry::ListFromJson(data, kMaxResultsCount);
    Lists::RemoveBannedPlayers(entries, Lists::kAroundYouPlayCountToShow, PlayerId());
    if (const int position = FindPlayer(entries); position >= 0) {
        UpdateHighestRank(position);
        m_PlayerEfficiencyPosition = position + 1;
    }
    m_LowestEfficiencyPosition = Lists::RetrieveLowestPosition(entries, m_LowestEfficiencyPosition);
    m_EfficiencyAroundAnswer = std::move(entries);
    ShowAround(m_EfficiencyLeaderboardEntriesAroundPlayer, m_EfficiencyAroundAnswer,
               m_TopEfficiencyLeaderboardEntries);
    if (callback) callback(&m_EfficiencyLeaderboardEntriesAroundPlayer, nullptr);
}

void BaaSLeaderboardManager::OnEfficiencyTop(const nlohmann::json& data, const Callback& callback) {
    ReadReset(data);
    RaiseEfficiencyReturned();
    Entries entries = PlayerLeaderboardEntry::ListFromJson(data, kMaxResultsCount);
    Lists::RemoveBannedPlayers(entries, Lists::kTopPlayerCountToShow, PlayerId());
    m_LowestEfficiencyPosition =
        Lists::RetrieveLowestPosition(m_EfficiencyLeaderboardEntriesAroundPlayer, m_LowestEfficiencyPosition);
    m_TopEfficiencyLeaderboardEntries = std::move(entries);
    ShowAround(m_EfficiencyLeaderboardEntriesAroundPlayer, m_EfficiencyAroundAnswer,
               m_TopEfficiencyLeaderboardEntries);
    if (callback) callback(nullptr, &m_TopEfficiencyLeaderboardEntries);
}

void BaaSLeaderboardManager::OnTrophyAround(const nlohmann::json& data, const Callback& callback) {
    Entries entries = PlayerLeaderboardEntry::ListFromJson(data, kMaxResultsCount);
    Lists::RemoveBannedPlayers(entries, Lists::kAroundYouPlayCountToShow, PlayerId());
    if (const int position = FindPlayer(entries); position >= 0) m_PlayerTrophyPosition = position + 1;
    m_TrophyAroundAnswer = std::move(entries);
    ShowAround(m_TrophyLeaderboardEntriesAroundPlayer, m_TrophyAroundAnswer, m_TopTrophyLeaderboardEntries);
    if (callback) callback(&m_TrophyLeaderboardEntriesAroundPlayer, nullptr);
}

void BaaSLeaderboardManager::OnTrophyTop(const nlohmann::json& data, const Callback& callback) {
    Entries entries = PlayerLeaderboardEntry::ListFromJson(data, kMaxResultsCount);
    Lists::RemoveBannedPlayers(entries, Lists::kTopPlayerCountToShow, PlayerId());
    m_TopTrophyLeaderboardEntries = std::move(entries);
    ShowAround(m_TrophyLeaderboardEntriesAroundPlayer, m_TrophyAroundAnswer, m_TopTrophyLeaderboardEntries);
    if (callback) callback(nullptr, &m_TopTrophyLeaderboardEntries);
}

void BaaSLeaderboardManager::ShowAround(Entries& shown, const Entries& answer, const Entries& top) {
    shown = answer;
    Lists::TrimAroundList(shown, top);
}

// The two posts do not depend on each other: a missing profile or efficiency manager skips only
// its own.
void BaaSLeaderboardManager::PostPlayerLeaderboardValues() {
    if (const ProfileManager* profile = GlobalController::ProfileManager())
        PostLeaderboardTropyCount(profile->EfficiencyTrophyCount());
    if (const EfficiencyManager* efficiency = GlobalController::Get<EfficiencyManager>())
        PostLeaderboardEfficiencyValue(efficiency->GetCurrentEfficiencyValue());
}

// Chains two calls: the player count script runs only once the statistic has been accepted. Its
// position and version are read when that answer arrives, so a fetch finished in between is
// already reflected.
void BaaSLeaderboardManager::PostLeaderboardEfficiencyValue(double effiencyValue) {
    if (!m_backend || !m_backend->IsClientLoggedIn()) return;
    nlohmann::ordered_json update = {{"StatisticName", kEfficiencyStatistic},
                                     {"Value", StatisticValue(effiencyValue)}};
    m_backend->Client().Call(
        "UpdatePlayerStatistics", {{"Statistics", nlohmann::ordered_json::array({update})}},
        [this](const nlohmann::json&) {
            if (!m_backend) return;
            nlohmann::ordered_json parameters = {{"Position", m_LowestEfficiencyPosition},
                                                 {"LeaderboardVersion", m_EfficiencyLeaderboardVersion}};
            m_backend->Client().Call("ExecuteCloudScript",
                                     {{"FunctionName", kPlayerCountFunction},
                                      {"FunctionParameter", parameters},
                                      {"GeneratePlayStreamEvent", true}},
                                     {}, &LogFailure);
        },
        &LogFailure);
}

void BaaSLeaderboardManager::PostLeaderboardTropyCount(int trophyCount) {
    if (!m_backend || !m_backend->IsClientLoggedIn()) return;
    // Version 0 must agree with the version BoardRequest asks for, or the posted trophies would
    // not be on the board that is fetched.
    nlohmann::ordered_json update = {
        {"StatisticName", kTrophyStatistic}, {"Value", trophyCount}, {"Version", 0}};
    m_backend->Client().Call("UpdatePlayerStatistics",
                             {{"Statistics", nlohmann::ordered_json::array({update})}}, {}, &LogFailure);
}

// The player count starts at 1 and ReadCount never lowers it below that, so the percentage has a
// usable divisor even before title data arrives.
float BaaSLeaderboardManager::GetPlayerEfficiencyRankAsPercentage(int currentPosition) const {
    return Lists::RankAsPercentage(currentPosition, m_EfficiencyLeaderboardPlayerCount);
}

float BaaSLeaderboardManager::GetPlayerTrophyRankAsPercentage(int currentPosition) const {
    return Lists::RankAsPercentage(currentPosition, m_TrophyLeaderboardPlayerCount);
}

// Gives 0 without a wallet. The notation table is loaded in Start, so calls made earlier work with
// an empty one.
std::int64_t BaaSLeaderboardManager::ConvertNetworthValueToPlayfabValue(double valueToConvert) const {
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    if (!wallet) return 0;
    return Lists::ConvertNetworthValueToPlayfabValue(
        valueToConvert, wallet->GetCurrencyNotationForValue(valueToConvert),
        wallet->ConvertCurrencyToStringShortID(valueToConvert), m_LeaderboardNotationData);
}

void BaaSLeaderboardManager::WriteState(nlohmann::json& state) const {
    state["leaderboardPosition"] = {{"efficiency", m_PlayerEfficiencyPosition},
                                    {"trophy", m_PlayerTrophyPosition}};
    // Top rows come first, then the rows around the player, so someone in both lists appears
    // twice. Positions are written counted from 1.
    nlohmann::json rows = nlohmann::json::array();
    for (const Entries* list :
         {&m_TopEfficiencyLeaderboardEntries, &m_EfficiencyLeaderboardEntriesAroundPlayer})
        for (const PlayerLeaderboardEntry& entry : *list)
            rows.push_back({{"name", entry.DisplayName.empty() ? entry.PlayFabId : entry.DisplayName},
                            {"position", entry.Position + 1},
                            {"value", entry.StatValue}});
    state["efficiencyLeaderboard"] = std::move(rows);
    state["leaderboardPlayers"] = {{"efficiency", m_EfficiencyLeaderboardPlayerCount},
                                   {"trophy", m_TrophyLeaderboardPlayerCount}};
    // An unknown reset time is written as an empty string, so the key is present either way.
    state["efficiencyReset"] = m_NextEfficiencyReset ? m_NextEfficiencyReset->ToIsoString() : "";
}

// Static, so its address can be passed to the client directly as an error handler.
void BaaSLeaderboardManager::LogFailure(const PlayFabError& error) {
    eng::Log::Error(error.GenerateErrorReport());
}

}  // namespace Caramora
