#pragma once
// Owns the player's saved progress and the save cycle: loads the store when created (setting up a new
// player on the first run), saves a minute later and then on every pause and at quit, reloads on
// resume, keeps the cached factory totals, owned levels and transport hires, owns the quote sets,
// and decides when the money-earned-away popup may appear.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/core/IEventManager.h"
#include "src/data/SweetData.h"
#include "src/persistence/ProfileRecords.h"
#include "src/persistence/SerializedTransportData.h"
#include "src/persistence/Stats.h"
#include "src/upgrades/UpgradeQuoteController.h"

namespace Caramora {

class ProfileManager : public eng::Component {
public:
    static constexpr int SAVE_FILE_VERSION = 2;
    static constexpr int kTimeInSecondsToDelayMoneyEarnedPopup = 60;
    static constexpr double kProfileSaveTimer = 60.0;
    static constexpr const char* k_TerrainThemeDefault = "UID_DEFAULT";
    static constexpr const char* k_ScientistThemeDefault = "UID_SCIENTIST_THEME_DEFAULT";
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

    using QuoteSaveData = UpgradeQuoteController::QuoteSaveData;
    enum class OfflineEarningsPopup { None, Online, Offline };

    ProfileManager();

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
    bool GetChangedName() const { return m_changedName; }
    bool GetNotificationAllowed() const { return m_notificationAllowed; }
    bool GetNotificationUserResponded() const { return m_notificationUserResponded; }
    // The player's answer to the notification question; saved with the profile.
    void SetNotificationAnswer(bool allowed);
    void PreloaderFinished(const Orlu::Events::EventArg& evt);
    void SetContractAndChoice(int index, const SweetData& sweetData, bool force);
    float GetCurrentQuoteRefreshTimer();

    bool HasShownFirstTimePopup(const std::string& uid) const;
    void SetShownFirstTimePopup(const std::string& uid);
    bool GetFeedbackGiven() const { return m_feedbackGiven; }
    void SetFeedbackGiven(bool flag) { m_feedbackGiven = flag; }
    int GetContractIndex() const { return m_contractIndex; }
    int GetContractLevel() const { return m_contractIndex + 1; }
    int GetTimeElapsedFromSave() const { return m_timeElapsedFromLastSave; }
    float GetTapAmountRemaining() const { return m_tapAmountRemaining; }
    std::int32_t GetPlayerSeed() const { return m_PlayerSeed; }
    int GetJobsTimeUntilReRoll() const { return m_miniQuestTimeUntilReRoll; }
    // The jobs board hands its countdown over before every save.
    void SetJobsTimeUntilReRoll(int seconds) { m_miniQuestTimeUntilReRoll = seconds; }
    std::vector<MiniQuestInstance>& GetGeneratedMiniQuests() { return m_genMiniQuests; }
    std::map<std::string, int>& GetStaffManagementIncrements() { return m_staffIncrements; }
    std::map<std::string, QuestStatus>& GetQuestStatusArray() { return m_questStatusList; }
    std::map<std::string, double>& GetQuestSoftCurrencyList() { return m_questScBaseList; }
    std::vector<RamData>& GetGoldenRamTimers() { return m_goldenRamData; }
    std::vector<EmoteStatusContainer>& GetEmoteStatusContainers() { return m_emoteStatusContainers; }
    float EfficiencyQuoteScore() const { return m_EfficiencyQuoteScore; }
    void SetEfficiencyQuoteScore(float score) { m_EfficiencyQuoteScore = score; }
    int EfficiencyTrophyCount() const { return m_EfficiencyTrophyCount; }
    void SetEfficiencyTrophyCount(int count) { m_EfficiencyTrophyCount = count; }
    const std::string& CurrentSweetUID() const { return m_currentSweetUid; }
    const std::vector<std::string>& GetSelectedSweetUids() const { return m_sweetUids; }
    Caramora::UpgradeQuoteController& GetUpgradeQuoteController() { return m_UpgradeQuoteController; }
    void SetUpgradeQuoteController(Caramora::UpgradeQuoteController controller);
    double GetStandardCurrencyFromSaved() const { return m_standardCurrencyFromSaved; }
    double GetInAppPlayTime() const { return m_inAppPlayTime; }
    Stats& PlayerStatsFromSave() { return m_playerStatsFromSave; }
    const std::vector<QuoteSaveData>& GetQuotePurchaseHistory() const { return m_QuotePurchaseHistory; }
    // Whether the last load found no save (a new player), as opposed to IsPlayerFirstRun, which turns
    // false at the first save.
    bool StartedAsFirstRun() const { return m_startedAsFirstRun; }
    OfflineEarningsPopup LastOfflineEarningsPopup() const { return m_lastOfflineEarningsPopup; }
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
    void IncrementRateOfProduction(double x) { m_UpgradeROP += x; }
    void IncrementUpgradeSV(double x) { m_UpgradeSV += x; }
    void IncrementFactoryNetworth(double x) { m_FactoryNetworth += x; }
    void IncrementQuotePurchased(const QuoteSaveData& quoteData);
    void IncrementEfficiencyQuoteScore(float score);
    void IncrementFactoryUpgradeLevel(const std::string& uid) { ++m_factoryUpgradesOwned[uid]; }
    void IncrementTransportDepoUpgradeLevel(const std::string& uid) { ++m_transportDepoUpgrades[uid]; }
    void ForceClearTransportDepoUpgrades() { m_transportDepoUpgrades.clear(); }
    void IncrementTransportSlotUpgradeLevel(const std::string& uid);
    void AddTransportExportLimitToProfile(const std::string& uid, int upgradeLevel, double exportLimitAmount);
    int GetLevelsOwnedOfFactoryUpgrade(const std::string& uid) const;
    int GetLevelsOwnedOfResearchUpgrade(const std::string& uid) const;
    int GetLevelsOwnedOfTransportDepoUpgrade(const std::string& uid) const;
    int GetLevelsOwnedOfTransportSlotUpgrade(const std::string& uid) const;
    double GetTransportExportLimit() const;
    const std::vector<SerializedTransportData>& GetTransportHires() const {
        return m_transportUpgradesExportLimit;
    }
    void ReCalculateContractROPandSV();
    void CacheFactoryCalculationValues();
    // The factory scene of the live profile's contract (0 while there is no profile or no such contract).
    static int CurrentContractFactoryIndex();

private:
    void ReadSavedFields();
    void WriteFields();
    void UpdateTransportExpiryTimers();
    void ReplayPurchase(const QuoteSaveData& purchase);
    void RebuildSweetPath(int index, const std::string& chosenSweet);
    void RegisterStateReport();
    void ShowOfflineEarningsPopup(OfflineEarningsPopup popup);
    float QuoteRefreshTime() const;

    // Saved progress.
    std::int32_t m_PlayerSeed = 0;
    std::vector<QuoteSaveData> m_QuotePurchaseHistory;
    double m_standardCurrencyFromSaved = 0;
    double m_inAppPlayTime = 0;
    int m_contractIndex = 0;
    int m_miniQuestTimeUntilReRoll = 0;
    bool m_feedbackGiven = false;
    float m_tapAmountRemaining = 0;
    std::string m_themeCurrent;
    std::string m_scientistThemeCurrent;
    Stats m_playerStatsFromSave;
    std::map<std::string, int> m_factoryUpgradesOwned;
    std::map<std::string, int> m_researchUpgradesOwned;
    std::map<std::string, int> m_transportDepoUpgrades;
    std::vector<SerializedTransportData> m_transportUpgradesExportLimit;
    std::vector<MiniQuestInstance> m_genMiniQuests;
    std::map<std::string, QuestStatus> m_questStatusList;
    std::map<std::string, double> m_questScBaseList;
    std::map<std::string, int> m_staffIncrements;
    std::vector<EmoteStatusContainer> m_emoteStatusContainers;
    std::vector<RamData> m_goldenRamData;
    bool m_changedName = false;
    int m_highestEfficienyRankReached = -1;
    float m_CurrentQuoteRefreshTimer = 0;
    float m_EfficiencyQuoteScore = 0;
    int m_EfficiencyTrophyCount = 0;
    bool m_notificationAllowed = false;
    bool m_notificationUserResponded = false;
    std::string m_currentSweetUid = "UID_DEFAULT";
    std::vector<std::string> m_sweetUids;
    std::vector<std::string> m_firstTimePopupsShown;

    // Cached factory values.
    double m_ContractROP = 0;
    double m_ContractSV = 0;
    double m_UpgradeROP = 0;
    double m_UpgradeSV = 0;
    double m_FactoryNetworth = 0;

    Caramora::UpgradeQuoteController m_UpgradeQuoteController;
    int m_timeElapsedFromLastSave = 0;
    bool m_HasShownOfflineEarningsPopup = false;
    bool m_PlayfabTitleReturned = false;
    bool m_PlayfabLoginFailure = false;
    bool m_startCalled = false;
    bool m_pauseCalled = false;
    bool m_preloaderFinished = false;
    bool m_ApplicationQuitting = false;
    bool m_startedAsFirstRun = false;
    OfflineEarningsPopup m_lastOfflineEarningsPopup = OfflineEarningsPopup::None;
    std::function<void(OfflineEarningsPopup)> m_showOfflineEarningsPopup;
};

}  // namespace Caramora
