#include "src/competition/EfficiencyManager.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/competition/BaaSLeaderboardManager.h"
#include "src/competition/EfficiencyNetworthIconContainer.h"
#include "src/competition/EfficiencyNetworthTitlePositionController.h"
#include "src/competition/TrophyCalculations.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/data/DataManager.h"
#include "src/economy/GameCalculations.h"
#include "src/interaction/EfficiencyTapPoints.h"
#include "src/interaction/TapController.h"
#include "src/online/BaaSManager.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;
using Ranks = EfficiencyNetworthTitlePositionController;

int LeaderboardContractLevel() {
    const DataManager* data = GlobalController::DataManager();
    // Without game data the required level is 0.
    return data ? static_cast<int>(data->GetGameVar("UID_CONTRACT_REQUIREMENT_LEADERBOARD")) : 0;
}

// The backend and boards pointers are captured as they are, so these inputs must not be called
// once either object is gone. The profile is looked up anew at each call instead.
EfficiencyCalculations::Inputs CalculationInputs(BaaSManager* backend, BaaSLeaderboardManager* boards) {
    EfficiencyCalculations::Inputs inputs;
    inputs.bonus = [] { return TapController::GetBonus(); };
    inputs.factoryRop = [] { return GameCalculations::CalculateFactoryROP(1); };
    inputs.exportLimit = [] {
        const ProfileManager* profile = GlobalController::ProfileManager();
        // A limit of 0 for a missing profile brings no penalty: CalculateTransportScore divides a
        // positive rate by it, gets infinity and returns 0.
        return profile ? profile->GetTransportExportLimit() : 0.0;
    };
    inputs.nextReset = [boards] { return boards ? boards->GetNextEfficiencyResetTime() : std::nullopt; };
    inputs.titleData = [backend](const std::string& key) {
        return backend ? backend->GetTitleDataValue(key) : "";
    };
    return inputs;
}

}  // namespace

void EfficiencyManager::Awake() {
    GlobalController::Register(*this);
    // The provider captures this object, so OnDestroy has to remove it.
    StateReport::SetProvider(kStateProvider, [this](nlohmann::json& state) { WriteState(state); });
}

void EfficiencyManager::Start() {
    m_IconContainer = gameObject().GetComponent<EfficiencyNetworthIconContainer>();
    m_TrophyCalculations = gameObject().GetComponent<TrophyCalculations>();
    if (!m_TrophyCalculations) m_TrophyCalculations = &gameObject().AddComponent<TrophyCalculations>();
    m_backend = GlobalController::BaaSManager();
    m_boards = GlobalController::Get<BaaSLeaderboardManager>();
    ProfileManager* profile = GlobalController::ProfileManager();
    const DataManager* data = GlobalController::DataManager();
    // The calculator keeps a reference to the profile's state, so it can only be built when the
    // profile exists.
    if (profile && data)
        m_EfficiencyCalculations = std::make_unique<EfficiencyCalculations>(
            profile->State(), EfficiencyTuning::FromGameVars(*data), CalculationInputs(m_backend, m_boards),
            eng::Runtime::Get().GetClock(), eng::Runtime::Get().Preferences());
    if (m_backend) m_backend->SetAvatarValuesSource([this] { return AvatarValues(); });
    EfficiencyTapPoints::SetReceiver([this](double amount) { IncrementTapValue(amount); });
    // Subscribing comes after the pointers above are set, because Subscribe skips any source that
    // is still null.
    Subscribe(true);
    // Title data that arrived before the subscription raises no new notice for it, so it is
    // handled here at once.
    if (m_backend && m_backend->TitleData()) PlayFabTitleDataReturned();
}

// One method both adds and removes, so the two sides build their delegates from the same object
// and methods. A listener added here needs its counterpart in the removal half.
void EfficiencyManager::Subscribe(bool on) {
    auto& bus = EventManager::Instance();
    const EventCallback update(this, &EfficiencyManager::UpdatePlayerDataOnPlayFabFromEvent);
    for (const char* name : {EventNames::m_ContractUpgraded, EventNames::m_FullScreenUpgradeMenuClosed}) {
        if (on)
            bus.RegisterListener(name, update);
        else
            bus.UnregisterListener(name, update);
    }
    const Orlu::Delegate<> trophyReset(this, &EfficiencyManager::OnTrophyReset);
    const Orlu::Delegate<> returned(this, &EfficiencyManager::EfficiencyLeaderboardReturned);
    const Orlu::Delegate<> titleData(this, &EfficiencyManager::PlayFabTitleDataReturned);
    if (on) {
        if (m_TrophyCalculations) m_TrophyCalculations->m_TrophyCountReset.Add(trophyReset);
        if (m_boards) m_boards->m_OnEfficiencyLeaderboardReturned.Add(returned);
        // The rank table and the window's length follow every title-data answer.
        if (m_backend) m_backend->m_OnPlayFabTitleDataReturned.Add(titleData);
        // Remembers that the title-data listener was really added, so that the removal half does
        // not try to take off one that never was.
        m_AddedPlayfabDelegate = m_backend != nullptr;
        return;
    }
    // At teardown the other objects may have gone first. The cached pointers do not become null by
    // themselves, so each source is checked, by its destroyed flag or through GlobalController,
    // before it is touched.
    if (m_TrophyCalculations && !m_TrophyCalculations->IsDestroyed())
        m_TrophyCalculations->m_TrophyCountReset.Remove(trophyReset);
    if (m_boards && GlobalController::Get<BaaSLeaderboardManager>())
        m_boards->m_OnEfficiencyLeaderboardReturned.Remove(returned);
    if (m_AddedPlayfabDelegate && GlobalController::BaaSManager())
        m_backend->m_OnPlayFabTitleDataReturned.Remove(titleData);
}

// Undoes what Awake and Start handed out. The tap receiver, avatar source and state provider each
// capture this object and would otherwise call into it after its destruction.
void EfficiencyManager::OnDestroy() {
    StateReport::RemoveProvider(kStateProvider);
    Subscribe(false);
    EfficiencyTapPoints::SetReceiver({});
    if (GlobalController::BaaSManager() && m_backend) m_backend->SetAvatarValuesSource({});
}

void EfficiencyManager::PlayFabTitleDataReturned() {
    if (!m_backend || !m_backend->TitleData()) return;
    // The ranks are rebuilt and the window length read again on each answer, so changed title data
    // takes effect during the session.
    Ranks::BuildRanks(m_backend->GetTitleDataValue(Ranks::kRanksTitleKey));
    if (m_EfficiencyCalculations) m_EfficiencyCalculations->GetNumOfHourAveragesToUse();
    const auto& reset = m_boards ? m_boards->GetNextEfficiencyResetTime() : std::nullopt;
    // A missing reset moment also gets through this test, but it counts as 0 seconds left and so
    // starts no countdown.
    if (!reset || *reset != eng::DateTime()) CheckTrophyCalculationRequirements();
}

void EfficiencyManager::EfficiencyLeaderboardReturned() {
    // A failed answer raises the notice without emptying it; the window loads once, so time away is
    // added once.
    if (m_boards)
        m_boards->m_OnEfficiencyLeaderboardReturned.Remove(
            {this, &EfficiencyManager::EfficiencyLeaderboardReturned});
    if (!m_EfficiencyCalculations || m_windowLoaded) return;
    // Set before loading, so a further notice cannot load the window and add the time away a
    // second time.
    m_windowLoaded = true;
    const ProfileManager* profile = GlobalController::ProfileManager();
    m_EfficiencyCalculations->LoadProfileData(profile ? profile->GetTimeElapsedFromSave() : 0);
    // Sampling begins only after the load, so the samples for the time away go in before the first
    // live one. The calculator was tested above and this class never clears it, so the callback
    // uses it directly.
    InvokeRepeating(
        "RecordCurrentEfficiencyRankAtCurrentTime",
        [this] { m_EfficiencyCalculations->RecordCurrentEfficiencyRankAtCurrentTime(); }, 0, kSampleInterval);
    CheckTrophyCalculationRequirements();
}

double EfficiencyManager::GetCurrentEfficiencyValue() const {
    return m_EfficiencyCalculations ? m_EfficiencyCalculations->GetCurrentEfficiencyValue() : 0;
}

void EfficiencyManager::IncrementTapValue(double amount) {
    if (m_EfficiencyCalculations) m_EfficiencyCalculations->IncrementTapValue(amount);
}

int EfficiencyManager::GetEfficiencyLeaderboardResetSeconds() const {
    const auto& reset = m_boards ? m_boards->GetNextEfficiencyResetTime() : std::nullopt;
    if (!reset || *reset == eng::DateTime()) return 0;
    // The fraction is cut toward zero: 90.7 seconds gives 90. A moment already past gives a
    // negative number, such as -5 for 5.2 seconds ago, so callers must not take the result as zero
    // or more.
    return static_cast<int>(std::trunc(reset->SecondsSince(eng::Runtime::Get().GetClock().UtcNow())));
}

int EfficiencyManager::ResetSecondsAskingWhenPast() {
    const int seconds = GetEfficiencyLeaderboardResetSeconds();
    const double now = eng::Runtime::Get().UnscaledTime();
    if (seconds <= 0 && m_boards && (m_resetAskedAt < 0 || now - m_resetAskedAt >= kResetAskSeconds)) {
        m_resetAskedAt = now;
        m_boards->RetrieveLeaderboardEfficiencyData({});
    }
    return seconds;
}

eng::DateTime EfficiencyManager::GetEfficiencyLeaderboardResetDateTime() const {
    // Adding the remaining seconds to the local time gives the reset in the player's own time
    // zone. With no known reset this is simply the present moment.
    return eng::Runtime::Get().GetClock().LocalNow().AddSeconds(GetEfficiencyLeaderboardResetSeconds());
}

void EfficiencyManager::CheckTrophyCalculationRequirements() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    // Players below the leaderboard's contract level get no countdown; the level itself is enough.
    if (!profile || !m_TrophyCalculations || profile->GetContractLevel() < LeaderboardContractLevel()) return;
    // A reset moment already past is the finished competition's, until the boards answer again: its
    // trophies were paid when it ended.
    const int seconds = GetEfficiencyLeaderboardResetSeconds();
    if (seconds > 0) m_TrophyCalculations->StartCountdown(seconds);
}

void EfficiencyManager::OnTrophyReset() {
    // The tap points belong to one competition, so they start again from 0 when the trophy count
    // resets.
    if (m_EfficiencyCalculations) m_EfficiencyCalculations->ResetTapValue();
}

void EfficiencyManager::OnApplicationPause(bool paused) {
    if (paused || !m_EfficiencyCalculations) return;
    // A competition may have ended while the app was paused. Its tap points are cleared before the
    // countdown is given the seconds now left.
    if (m_EfficiencyCalculations->HasEnteredNewCompetition()) m_EfficiencyCalculations->ResetTapValue();
    CheckTrophyCalculationRequirements();
}

void EfficiencyManager::UpdatePlayerDataOnPlayFabFromEvent(const Orlu::Events::EventArg&) {
    if (m_backend) m_backend->UpdateAvatarURL();
    if (m_boards) m_boards->PostPlayerLeaderboardValues();
    const ProfileManager* profile = GlobalController::ProfileManager();
    // Equality picks the level at which the check in CheckTrophyCalculationRequirements first
    // passes. Players above it reach that check through the title-data, leaderboard and resume
    // paths.
    if (profile && profile->GetContractLevel() == LeaderboardContractLevel() && m_backend &&
        m_backend->TitleData())
        CheckTrophyCalculationRequirements();
}

int EfficiencyManager::CurrentThemeIndex() {
    DataManager* data = GlobalController::DataManager();
    const ProfileManager* profile = GlobalController::ProfileManager();
    if (!data || !profile) return 0;
    for (const auto& theme : data->GetTerrainThemeData())
        if (theme.m_uid == profile->State().themeCurrent) return theme.m_index;
    return 0;
}

std::optional<AvatarRecord::Values> EfficiencyManager::AvatarValues() const {
    const ProfileManager* profile = GlobalController::ProfileManager();
    if (!profile || !m_boards) return std::nullopt;
    AvatarRecord::Values values;
    values.networthPosition = m_boards->GetNetworthPosition();
    values.efficiencyPosition = m_boards->GetPlayerPositionInEfficiencyLeaderboard();
    values.networthValue = m_boards->ConvertNetworthValueToPlayfabValue(profile->GetFactoryNetworth());
    // The published score is cut to a whole number, so 152.9 is sent as 152.
    values.efficiencyValue = static_cast<long long>(std::trunc(GetCurrentEfficiencyValue()));
    values.contractLevel = profile->GetContractLevel();
    values.themeIndex = CurrentThemeIndex();
    values.trophyCount = profile->EfficiencyTrophyCount();
    return values;
}

// Some keys depend on what exists: "efficiency" is left out without a calculator and "trophies"
// without a profile, while "efficiencyRank" is null for a player not on the board. "samples" is
// the window's own count, and "windowRuns" is the number of entries the player state stores for
// it.
void EfficiencyManager::WriteState(nlohmann::json& state) const {
    if (const EfficiencyCalculations* calc = m_EfficiencyCalculations.get())
        state["efficiency"] = {
            {"score", calc->GetCurrentEfficiencyValue()},
            {"averageEarningScore", calc->AverageEarningScore()},
            {"transportScore", calc->CalculateTransportScore()},
            {"fixedScore", calc->DefaultScore() + calc->QuoteScore()},
            {"tapPoints", calc->TapValue()},
            {"samples", calc->Window().Count()},
            {"windowRuns", GlobalController::ProfileManager()
                               ? GlobalController::ProfileManager()->State().pastEarningScores.size()
                               : 0}};
    const int position = m_boards ? m_boards->GetPlayerPositionInEfficiencyLeaderboard() : 0;
    if (position > 0) {
        // Positions count from 1 and the percentage lookup takes one less, so the first player is
        // passed as 0.
        const float p = m_boards->GetPlayerEfficiencyRankAsPercentage(position - 1);
        const auto title = Ranks::GetCurrentEfficiencyTitle(p);
        state["efficiencyRank"] = {{"percentage", p}, {"title", title ? *title : ""}};
    } else {
        state["efficiencyRank"] = nullptr;  // not on the board yet
    }
    if (const ProfileManager* profile = GlobalController::ProfileManager())
        state["trophies"] = profile->EfficiencyTrophyCount();
    state["trophyCountdown"] = GetEfficiencyLeaderboardResetSeconds();
}

}  // namespace Caramora
