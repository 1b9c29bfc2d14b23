#pragma once
// The efficiency and trophy leaderboards: posts the player's values every 30 seconds after login,
// fetches the top rows and the rows around the player (without banned players), keeps the player's
// positions, the efficiency board's version and next reset, and the player counts the backend
// publishes in the title data.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"
#include "src/competition/PlayerLeaderboardEntry.h"
#include "src/core/Delegate.h"
#include "src/data/LeaderboardNotationTypes.h"

namespace Caramora {

class BaaSManager;
struct PlayFabError;

class BaaSLeaderboardManager : public eng::Component {
public:
    enum LeaderboardType : std::int32_t { Networth = 0, Efficiency = 1, Trophy = 2 };
    using Entries = std::vector<PlayerLeaderboardEntry>;
    // (rows around the player, top rows): each answer brings one of them.
    using Callback = std::function<void(const Entries* around, const Entries* top)>;

    static constexpr const char* kEfficiencyStatistic = "GLOBAL_TOTAL_EFFICIENCY";
    static constexpr const char* kTrophyStatistic = "GLOBAL_TOTAL_TROPHIES";
    static constexpr const char* kPlayerCountFunction = "UpdateEfficiencyPlayerCount";
    static constexpr int kMaxResultsCount = 100;
    static constexpr double kPostInterval = 30;
    static constexpr const char* kStateProvider = "leaderboards";

    // One-shot: raised at the first efficiency answer, then emptied (a failed top request raises it
    // without emptying it, so the efficiency samples start also without a connection).
    Orlu::MulticastDelegate<> m_OnEfficiencyLeaderboardReturned;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RetrieveLeaderboardEfficiencyData(Callback callback);
    void RetrieveLeaderboardTrophyData(Callback callback);
    void PostPlayerLeaderboardValues();
    void PostLeaderboardEfficiencyValue(double effiencyValue);
    void PostLeaderboardTropyCount(int trophyCount);

    float GetPlayerEfficiencyRankAsPercentage(int currentPosition) const;
    float GetPlayerTrophyRankAsPercentage(int currentPosition) const;
    int GetPlayerPositionInEfficiencyLeaderboard() const { return m_PlayerEfficiencyPosition; }
    int GetPlayerPositionInTrophyLeaderboard() const { return m_PlayerTrophyPosition; }
    int GetPlayerCountInEfficiencyLeaderboard() const { return m_EfficiencyLeaderboardPlayerCount; }
    int GetPlayerCountInTrophyLeaderboard() const { return m_TrophyLeaderboardPlayerCount; }
    int GetNetworthPosition() const { return 0; }  // no answer sets it
    const std::optional<eng::DateTime>& GetNextEfficiencyResetTime() const { return m_NextEfficiencyReset; }
    // The player's identifier as the boards list it.
    std::string PlayerId() const;
    // The factory's net worth as the sortable value the avatar record carries.
    std::int64_t ConvertNetworthValueToPlayfabValue(double valueToConvert) const;

    const Entries& TopEfficiencyEntries() const { return m_TopEfficiencyLeaderboardEntries; }
    const Entries& EfficiencyEntriesAroundPlayer() const {
        return m_EfficiencyLeaderboardEntriesAroundPlayer;
    }
    const Entries& TopTrophyEntries() const { return m_TopTrophyLeaderboardEntries; }
    const Entries& TrophyEntriesAroundPlayer() const { return m_TrophyLeaderboardEntriesAroundPlayer; }

private:
    void OnPlayfabLoginReturned();
    void ReadPlayerCounts();
    void RefreshDue();
    nlohmann::ordered_json BoardRequest(const char* statistic, bool top, bool withVersion) const;
    void OnEfficiencyAround(const nlohmann::json& data, const Callback& callback);
    void OnEfficiencyTop(const nlohmann::json& data, const Callback& callback);
    void OnTrophyAround(const nlohmann::json& data, const Callback& callback);
    void OnTrophyTop(const nlohmann::json& data, const Callback& callback);
    // The rows around the player as shown: the latest answer without what the top list shows.
    static void ShowAround(Entries& shown, const Entries& answer, const Entries& top);
    void ReadReset(const nlohmann::json& data);
    void RaiseEfficiencyReturned();
    int FindPlayer(const Entries& entries) const;
    void UpdateHighestRank(int position);
    void WriteState(nlohmann::json& state) const;
    static void LogFailure(const PlayFabError& error);

    BaaSManager* m_backend = nullptr;
    int m_EfficiencyLeaderboardVersion = 0;
    int m_NetworthLeaderboardPlayerCount = 1;
    int m_EfficiencyLeaderboardPlayerCount = 1;
    int m_TrophyLeaderboardPlayerCount = 1;
    int m_PlayerEfficiencyPosition = 0;
    int m_PlayerTrophyPosition = 0;
    int m_LowestEfficiencyPosition = 0;
    std::optional<eng::DateTime> m_NextEfficiencyReset = eng::DateTime();
    Entries m_TopEfficiencyLeaderboardEntries;
    Entries m_EfficiencyAroundAnswer;
    Entries m_EfficiencyLeaderboardEntriesAroundPlayer;
    Entries m_TopTrophyLeaderboardEntries;
    Entries m_TrophyAroundAnswer;
    Entries m_TrophyLeaderboardEntriesAroundPlayer;
    std::vector<LeaderboardNotationTypes> m_LeaderboardNotationData;
};

}  // namespace Caramora
