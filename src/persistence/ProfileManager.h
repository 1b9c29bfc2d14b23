#pragma once
// Owns the player's saved progress and the save cycle: loads the store when created (setting up a new
// player on the first run), saves every few seconds while the game runs and on every pause and at
// quit, reloads on resume, keeps the cached factory totals, owned levels and transport hires, owns the quote
// sets, and decides when the money-earned-away popup may appear.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/core/IEventManager.h"
#include "src/data/SweetData.h"
#include "src/persistence/PlayerState.h"
#include "src/persistence/SaveFileGenerations.h"
#include "src/persistence/SaveVersions.h"

namespace Caramora {

class ProfileManager : public eng::Component {
public:
    static constexpr int kTimeInSecondsToDelayMoneyEarnedPopup = 60;
    // A page closed or reloaded without warning (or a killed process) loses at most this much play.
    static constexpr double kProfileSaveTimer = 5.0;
    static constexpr double kSaveRetrySeconds = 30.0;
    static constexpr const char* k_TerrainThemeDefault = PlayerState::kTerrainThemeDefault;
    static constexpr const char* k_ScientistThemeDefault = PlayerState::kScientistThemeDefault;
    // The first contract's sweet, a new player's starting money and the start-up export capacity's
    // expiry (the end of 32-bit Unix time, so it never runs out).
    static constexpr const char* kFirstSweetUid = "UID_APPLEBOILED";
    static constexpr double kStartingMoney = 500.0;
    static constexpr const char* kStartupTransportUid = "STARTUP_VALUE";
    static constexpr double kStartupTransportExpirySeconds = 2147483646.0;

    static constexpr const char* k_FirstRunKey = "FIRST_RUN";
    static constexpr const char* k_SaveFileVersion = "SAVE_FILE_VERSION";
    static constexpr const char* k_PlayerSeed = "PLAYER_SEED";
    static constexpr const char* k_PurchasedQuoteData = "PURCHASED_QUOTE_DATA";
    static constexpr const char* k_StandardCurrency = "STANDARD_CURRENCY";
    static constexpr const char* k_PremiumCurrency = "PREMIUM_CURRENCY";
    static constexpr const char* k_InAppPlayTime = "IN_APP_PLAY_TIME";
    static constexpr const char* k_ContractIndex = "CONTRACT_INDEX";
    static constexpr const char* k_TimeOfSave = "TIME_OF_SAVE";
    static constexpr const char* k_MiniQuestTimeUntilReroll = "MINI_QUEST_TIME_UNTIL_RE_ROLL";
    static constexpr const char* k_FeedbackGiven = "FEEDBACK_GIVEN";
    static constexpr const char* k_TapAmountRemaining = "TAP_AMOUNT_REMAINING";
    static constexpr const char* k_ThemeCurrent = "THEME_CURRENT";
    static constexpr const char* k_ScientistThemeCurrent = "SCIENTIST_THEME_CURRENT";
    static constexpr const char* k_PlayerStats = "PLAYER_STATS";
    static constexpr const char* k_FactoryUpgradesOwned = "FACTORY_UPGRADES_OWNED";
    static constexpr const char* k_ResearchUpgradesOwned = "RESEARCH_UPGRADES_OWNED";
    static constexpr const char* k_TransportUpgradesOwned = "TRANSPORT_UPGRADES_OWNED";
    static constexpr const char* k_TransportSlotUpgradesOwned = "TRANSPORT_OWNED";
    static constexpr const char* k_TransportExportUpgrades = "TRANSPORT_EXPORT_UPGRADES";
    static constexpr const char* k_GeneratedQuotes = "GENERATED_QUOTES";
    static constexpr const char* k_GenQuests = "GEN_QUESTS";
    static constexpr const char* k_QuestStatus = "QUEST_STATUS";
    static constexpr const char* k_QuestScData = "QUEST_SC_DATA";
    static constexpr const char* k_StaffManagementIncrements = "STAFF_MANAGEMENT_INCREMENTS";
    static constexpr const char* k_EmoteStatusContainers = "EMOTE_STATUS_CONTAINERS";
    static constexpr const char* k_GoldenRamData = "GOLDEN_RAM_DATA";
    static constexpr const char* k_ChangedName = "CHANGED_NAME";
    static constexpr const char* k_HighestEfficiencyRankReached = "HIGHEST_EFF_RANK_REACHED";
    static constexpr const char* k_QuoteRefreshTiemr = "QUOTE_REFRESH_TIMER";
    static constexpr const char* k_EfficiencyQuoteScore = "EFFICIENCY_QUOTE_SCORE";
    static constexpr const char* k_EfficiencyTrophyCount = "EFFICIENCY_TROPHY_COUNT";
    static constexpr const char* k_NotificationAllowed = "NOTIFICATION_ALLOWED";
    static constexpr const char* k_NotificationUserResponded = "NOTIFICATION_USER_RESPONDED";
    static constexpr const char* k_CurrentSweetUid = "CURRENT_SWEET_UID";
    static constexpr const char* k_SelectedSweetUids = "SELECTED_SWEET_UIDS";
    static constexpr const char* k_FirstTimeInfoPopups = "FIRST_TIME_INFO_POPUPS";

    using QuoteSaveData = Caramora::QuoteSaveData;
    enum class OfflineEarningsPopup { None, Online, Offline };

    ProfileManager();

    // The managers that take their part of the player's state when the boot finishes and when the
    // game resumes, called in this order (each hands itself in when it wakes).
    enum class Listener { Staff, Accidents, Wallet, Boosts, Count };
    struct ListenerHooks {
        eng::Handle<eng::Component> owner;
        std::function<void()> bootFinished;
        std::function<void()> resumed;
    };
    static void Listen(Listener slot, ListenerHooks hooks);
    // Counts the loads and resumes of this run, so a time-away effect is applied once per load.
    int LoadCount() const { return m_loadCount; }

    // The one record of the player's progress; everything that changes it works on it here.
    PlayerState& State() { return m_state; }
    const PlayerState& State() const { return m_state; }

    // Engine hooks: creation, teardown, per-frame work, pause/resume and quit.
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override { PauseFlow(paused); }
    void OnApplicationQuit() override;

    bool IsPlayerFirstRun() const;
    void LoadLocalProfileData();
    void SaveLocalProfileData();
    void SetupFirstPlay();
    void PauseFlow(bool pauseStatus);
    void CheckCurrencyEarnedOffline();
    void PlayfabServerTimeReturned();
    void PlayfabLoginFailed();
    // A display name the backend accepted (chosen or given automatically) sets the changed-name flag.
    void DisplayNameChanged();
    bool GetChangedName() const { return m_state.changedName; }
    bool GetNotificationAllowed() const { return m_state.notificationAllowed; }
    bool GetNotificationUserResponded() const { return m_state.notificationUserResponded; }
    // The player's answer to the notification question; saved with the profile.
    void SetNotificationAnswer(bool allowed);
    void PreloaderFinished(const Orlu::Events::EventArg& evt);
    void SetContractAndChoice(int index, const SweetData& sweetData, bool force);
    // Seconds until the quote sets are drawn again (the upgrades menu refreshes them at 0).
    float GetCurrentQuoteRefreshTimer() const { return m_state.quoteRefreshTimer; }
    void RestartQuoteRefreshTimer() { m_state.quoteRefreshTimer = QuoteRefreshTime(); }

    bool HasShownFirstTimePopup(const std::string& uid) const;
    void SetShownFirstTimePopup(const std::string& uid);
    bool GetFeedbackGiven() const { return m_state.feedbackGiven; }
    void SetFeedbackGiven(bool flag) { m_state.feedbackGiven = flag; }
    int GetContractIndex() const { return m_state.contractIndex; }
    // The index counted from one; a saved index at the top of the range stays there.
    int GetContractLevel() const {
        return m_state.contractIndex < INT32_MAX ? m_state.contractIndex + 1 : m_state.contractIndex;
    }
    int GetTimeElapsedFromSave() const { return m_timeElapsedFromLastSave; }
    std::int32_t GetPlayerSeed() const { return m_state.playerSeed; }
    int GetJobsTimeUntilReRoll() const { return m_state.miniQuestTimeUntilReRoll; }
    // The jobs board counts down in fractions of a second and hands the whole seconds over before
    // every save.
    void SetJobsTimeUntilReRoll(int seconds) { m_state.miniQuestTimeUntilReRoll = seconds; }
    std::vector<MiniQuestInstance>& GetGeneratedMiniQuests() { return m_state.genMiniQuests; }
    std::map<std::string, int>& GetStaffManagementIncrements() { return m_state.staffIncrements; }
    std::map<std::string, QuestStatus>& GetQuestStatusArray() { return m_state.questStatus; }
    std::map<std::string, double>& GetQuestSoftCurrencyList() { return m_state.questScBase; }
    std::vector<RamData>& GetGoldenRamTimers() { return m_state.goldenRamData; }
    std::vector<EmoteStatusContainer>& GetEmoteStatusContainers() { return m_state.emoteStatusContainers; }
    float EfficiencyQuoteScore() const { return m_state.efficiencyQuoteScore; }
    void SetEfficiencyQuoteScore(float score) { m_state.efficiencyQuoteScore = score; }
    int EfficiencyTrophyCount() const { return m_state.efficiencyTrophyCount; }
    void SetEfficiencyTrophyCount(int count) { m_state.efficiencyTrophyCount = count; }
    const std::string& CurrentSweetUID() const { return m_state.currentSweetUid; }
    const std::vector<std::string>& GetSelectedSweetUids() const { return m_state.selectedSweetUids; }
    double GetInAppPlayTime() const { return m_state.inAppPlayTime; }
    const std::vector<QuoteSaveData>& GetQuotePurchaseHistory() const { return m_state.purchaseHistory; }
    // Whether the last save failed (the folder full or read-only); saving is retried until one succeeds.
    bool SavesFailing() const { return m_savesFailing; }
    // The save files the last load refused and kept aside (a newer game's, a damaged one ...).
    const std::vector<Orlu::SaveFileGenerations::Dropped>& DroppedSaves() const { return m_droppedSaves; }
    // Called after every save attempt, so a warning can follow SavesFailing().
    void SetSaveNoticeHandler(std::function<void()> handler) { m_saveNoticeHandler = std::move(handler); }
    // Why a decoded save cannot be loaded (the reason it is kept aside under); absent when it can, after
    // lifting an older readable version to the current one.
    static std::optional<std::string> AdmitSave(Orlu::SaveVersions::Map& map);
    // Replaces the live progress with a save file's text (a backup the player chose), through the
    // same checks and migrations as a save loaded at start; the local save is kept aside. False, with
    // `error`, when the text cannot be loaded (nothing changes then).
    bool AdoptSave(const std::string& text, std::string& error);
    // Whether the last load found no save (a new player), as opposed to IsPlayerFirstRun, which turns
    // false at the first save.
    bool StartedAsFirstRun() const { return m_startedAsFirstRun; }
    OfflineEarningsPopup LastOfflineEarningsPopup() const { return m_lastOfflineEarningsPopup; }
    // Run when the player leaves: a pause while not quitting, or a quit with no pause before it (the
    // reminders are scheduled there).
    void SetLeavingHandler(std::function<void()> handler) { m_leaving = std::move(handler); }
    // The offline-earnings popups install their display here.
    void SetOfflineEarningsPopupHandler(std::function<void(OfflineEarningsPopup)> handler) {
        m_showOfflineEarningsPopup = std::move(handler);
    }

    // The cached factory totals, owned levels and transport hires.
    double GetUpgradesROP() const { return m_UpgradeROP; }
    double GetUpgradesSV() const { return m_UpgradeSV; }
    double GetFactoryNetworth() const { return m_FactoryNetworth; }
    double GetContractROP() const { return m_ContractROP; }
    double GetContractSV() const { return m_ContractSV; }
    // Records a bought quote; one that keeps its values raises the totals by exactly those.
    void IncrementQuotePurchased(const QuoteSaveData& quoteData);
    void IncrementEfficiencyQuoteScore(float score);
    void IncrementFactoryUpgradeLevel(const std::string& uid) { ++m_state.factoryUpgradesOwned[uid]; }
    void IncrementTransportDepoUpgradeLevel(const std::string& uid) { ++m_state.transportDepoUpgrades[uid]; }
    void ForceClearTransportDepoUpgrades() { m_state.transportDepoUpgrades.clear(); }
    void IncrementTransportSlotUpgradeLevel(const std::string& uid);
    void AddTransportExportLimitToProfile(const std::string& uid, int upgradeLevel, double exportLimitAmount);
    int GetLevelsOwnedOfFactoryUpgrade(const std::string& uid) const;
    int GetLevelsOwnedOfResearchUpgrade(const std::string& uid) const;
    int GetLevelsOwnedOfTransportDepoUpgrade(const std::string& uid) const;
    int GetLevelsOwnedOfTransportSlotUpgrade(const std::string& uid) const;
    double GetTransportExportLimit() const;
    const std::vector<SerializedTransportData>& GetTransportHires() const { return m_state.transportHires; }
    void ReCalculateContractROPandSV();
    void CacheFactoryCalculationValues();
    // The factory scene of the live profile's contract (0 while there is no profile or no such contract).
    static int CurrentContractFactoryIndex();

private:
    void ReadSavedFields();
    void MeasureTimeAway();
    static void CallListeners(std::function<void()> ListenerHooks::*hook);
    void WriteFields();
    void WriteStore();
    void UpdateTransportExpiryTimers();
    void ReplayPurchase(const QuoteSaveData& purchase);
    void AddPurchaseValues(const QuoteSaveData& purchase);
    void RebuildSweetPath(int index, const std::string& chosenSweet);
    void RegisterStateReport();
    void ShowOfflineEarningsPopup(OfflineEarningsPopup popup);
    float QuoteRefreshTime() const;

    // The player's saved progress, held once.
    PlayerState m_state;

    // Cached factory values.
    double m_ContractROP = 0;
    double m_ContractSV = 0;
    double m_UpgradeROP = 0;
    double m_UpgradeSV = 0;
    double m_FactoryNetworth = 0;

    int m_timeElapsedFromLastSave = 0;
    int m_loadCount = 0;
    bool m_HasShownOfflineEarningsPopup = false;
    bool m_PlayfabTitleReturned = false;
    bool m_PlayfabLoginFailure = false;
    bool m_startCalled = false;
    bool m_pauseCalled = false;
    bool m_preloaderFinished = false;
    bool m_ApplicationQuitting = false;
    bool m_startedAsFirstRun = false;
    bool m_savesFailing = false;
    std::vector<Orlu::SaveFileGenerations::Dropped> m_droppedSaves;
    std::function<void()> m_saveNoticeHandler;
    static constexpr const char* kRetrySaveCall = "RetrySave";
    OfflineEarningsPopup m_lastOfflineEarningsPopup = OfflineEarningsPopup::None;
    std::function<void(OfflineEarningsPopup)> m_showOfflineEarningsPopup;
    std::function<void()> m_leaving;
};

}  // namespace Caramora
