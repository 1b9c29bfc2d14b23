#pragma once
// The efficiency score's manager: creates the calculator and the trophy countdown, samples the
// score every second once the efficiency leaderboard first answers, builds the rank table from the
// title data, publishes the player's record and values when the factory changes, clears the tap
// points of a finished competition and starts the countdown to the next trophy award.

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"
#include "src/competition/EfficiencyCalculations.h"
#include "src/core/IEventManager.h"
#include "src/online/AvatarRecord.h"

namespace Caramora {

class BaaSManager;
class BaaSLeaderboardManager;
class EfficiencyNetworthIconContainer;
class TrophyCalculations;

class EfficiencyManager : public eng::Component {
public:
    static constexpr const char* kStateProvider = "efficiency";
    static constexpr double kSampleInterval = 1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    double GetCurrentEfficiencyValue() const;
    // Tap points from a tapped world object (its game variable's amount).
    void IncrementTapValue(double amount);
    EfficiencyNetworthIconContainer* IconContainer() const { return m_IconContainer; }
    // Whole seconds to the efficiency board's next reset; 0 before the first answer.
    int GetEfficiencyLeaderboardResetSeconds() const;
    // The same for a page that shows it: once the moment has passed (after an absence) the efficiency
    // board is asked again, at most every kResetAskSeconds, so the next moment comes in.
    int ResetSecondsAskingWhenPast();
    static constexpr double kResetAskSeconds = 30;
    eng::DateTime GetEfficiencyLeaderboardResetDateTime() const;
    void CheckTrophyCalculationRequirements();
    void OnTrophyReset();
    EfficiencyCalculations* Calculations() const { return m_EfficiencyCalculations.get(); }

    // The avatar record's values; absent until the profile and the boards are known.
    std::optional<AvatarRecord::Values> AvatarValues() const;
    // The index of the terrain theme the player has on; 0 when none matches.
    static int CurrentThemeIndex();

private:
    void PlayFabTitleDataReturned();
    void EfficiencyLeaderboardReturned();
    void UpdatePlayerDataOnPlayFabFromEvent(const Orlu::Events::EventArg& evt);
    void WriteState(nlohmann::json& state) const;
    void Subscribe(bool on);

    EfficiencyNetworthIconContainer* m_IconContainer = nullptr;
    std::unique_ptr<EfficiencyCalculations> m_EfficiencyCalculations;
    TrophyCalculations* m_TrophyCalculations = nullptr;
    BaaSManager* m_backend = nullptr;
    BaaSLeaderboardManager* m_boards = nullptr;
    double m_resetAskedAt = -1;
    bool m_AddedPlayfabDelegate = false;
    bool m_windowLoaded = false;
};

}  // namespace Caramora
