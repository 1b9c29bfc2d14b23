#pragma once
// Trophies at the end of every efficiency competition: counts down to the reset, clears the finished
// competition's tap points, fetches the efficiency leaderboard and pays the reward of the player's
// rank times the modifier for the player's trophies and the number of players, with its popup.

#include <optional>

#include "engine/core/Component.h"
#include "src/competition/BaaSLeaderboardManager.h"
#include "src/competition/EfficiencyNetworthTitlePositionController.h"
#include "src/core/Delegate.h"

namespace Caramora {

class TrophyCalculations : public eng::Component {
public:
    static constexpr const char* kModifiersTitleKey = "TROPHY_MODIFIERS";
    enum class Outcome { None, TooFewPlayers, Reward, NoReward };

    // The finished competition's tap points go to 0 (the efficiency manager listens).
    Orlu::MulticastDelegate<> m_TrophyCountReset;

    // Stops a running countdown and starts one of `countdownTime` seconds of game time.
    void StartCountdown(double countdownTime);
    bool CountdownRunning() const { return IsInvoking("TrophyRewardCountdown"); }
    double GetTrophyModifier() const;
    // Trophies for the player's current efficiency rank; also added to the profile's total.
    int CalculateTrophiesEarned();
    // The award flow; runs on the around-the-player answer only. Returns what the player was shown.
    Outcome EfficiencyLeaderboardReturnedCallback(
        const BaaSLeaderboardManager::Entries* topPlayerLeaderboardEntries,
        const BaaSLeaderboardManager::Entries* playerLeaderboardEntries);

    // Trophies for a rank (none: 0) and a modifier, truncated.
    static int TrophiesFor(
        const std::optional<EfficiencyNetworthTitlePositionController::EfficiencyRankData>& rank,
        double modifier);

private:
    void TrophyRewardCountdown();
    static void ShowNotice(const char* title, const char* body);
    static void ShowReward(int trophies);
    static void CloseFullScreenMenu();
};

}  // namespace Caramora
