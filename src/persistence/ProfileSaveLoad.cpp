// The profile's load, save and new-player set-up: every key, in the order the save format fixes.

#include <fmt/format.h>
#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/TimeUtils.h"
#include "src/data/DataManager.h"
#include "src/economy/CurrencyManager.h"
#include "src/interaction/TapController.h"
#include "src/persistence/PlayerStorage.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {

using Orlu::PlayerStorage;

void ProfileManager::LoadLocalProfileData() {
    PlayerStorage::Load();
    int version = 0;
    PlayerStorage::Get(k_SaveFileVersion, version, 0);
    const bool firstRun = IsPlayerFirstRun();
    if (!firstRun && version != SAVE_FILE_VERSION) {
        eng::Log::Error("Different save version detected");
        // The old save is kept under another name rather than lost.
        PlayerStorage::SetAsideSaveFiles(fmt::format("version-{}", version));
        PlayerStorage::DeleteAll();
        PlayerStorage::Save();
    }
    m_startedAsFirstRun = IsPlayerFirstRun();
    if (m_startedAsFirstRun) {
        SetupFirstPlay();
        return;
    }
    ReadSavedFields();
    CacheFactoryCalculationValues();
    Orlu::Events::EventManager::Instance().SendEvent(EventNames::m_LoadingProfileData);
}

void ProfileManager::ReadSavedFields() {
    PlayerStorage::Get(k_PlayerSeed, m_PlayerSeed, 0);
    eng::Random::InitState(m_PlayerSeed);
    PlayerStorage::Get(k_PurchasedQuoteData, m_QuotePurchaseHistory, {});
    PlayerStorage::Get(k_StandardCurrency, m_standardCurrencyFromSaved, 0.0);
    PlayerStorage::Get(k_ContractIndex, m_contractIndex, 0);
    PlayerStorage::Get(k_ThemeCurrent, m_themeCurrent, std::string(k_TerrainThemeDefault));
    PlayerStorage::Get(k_ScientistThemeCurrent, m_scientistThemeCurrent,
                       std::string(k_ScientistThemeDefault));
    int timeOfSave = 0;
    PlayerStorage::Get(k_TimeOfSave, timeOfSave, 0);
    const std::int64_t away = std::int64_t{Orlu::TimeUtils::CurrentTimeInSeconds()} - timeOfSave;
    m_timeElapsedFromLastSave = timeOfSave != 0 ? static_cast<int>(std::max<std::int64_t>(0, away)) : 0;
    int reroll = 0;
    PlayerStorage::Get(k_MiniQuestTimeUntilReroll, reroll, 0);
    m_miniQuestTimeUntilReRoll = std::max(0, reroll - m_timeElapsedFromLastSave);
    PlayerStorage::Get(k_FeedbackGiven, m_feedbackGiven, false);
    PlayerStorage::Get(k_PlayerStats, m_playerStatsFromSave, Stats{});
    PlayerStorage::Get(k_FactoryUpgradesOwned, m_factoryUpgradesOwned, {});
    PlayerStorage::Get(k_ResearchUpgradesOwned, m_researchUpgradesOwned, {});
    PlayerStorage::Get(k_TransportUpgradesOwned, m_transportDepoUpgrades, {});
    PlayerStorage::Get(k_GenQuests, m_genMiniQuests, {});
    PlayerStorage::Get(k_TransportExportUpgrades, m_transportUpgradesExportLimit, {});
    PlayerStorage::Get(k_GoldenRamData, m_goldenRamData, {});
    std::vector<UpgradeQuoteController::GeneratedUpgrade> quotes;
    PlayerStorage::Get(k_GeneratedQuotes, quotes, {});
    m_UpgradeQuoteController.PopulateQuotesFromProfile(std::move(quotes));
    PlayerStorage::Get(k_QuestStatus, m_questStatusList, {});
    PlayerStorage::Get(k_QuestScData, m_questScBaseList, {});
    PlayerStorage::Get(k_StaffManagementIncrements, m_staffIncrements, {});
    // The worker moods take these, with the time away, once their manager exists.
    PlayerStorage::Get(k_EmoteStatusContainers, m_emoteStatusContainers, {});
    PlayerStorage::Get(k_TapAmountRemaining, m_tapAmountRemaining, 0.0f);
    PlayerStorage::Get(k_InAppPlayTime, m_inAppPlayTime, 0.0);
    PlayerStorage::Get(k_ChangedName, m_changedName, false);
    PlayerStorage::Get(k_HighestEfficiencyRankReached, m_highestEfficienyRankReached, -1);
    PlayerStorage::Get(k_QuoteRefreshTiemr, m_CurrentQuoteRefreshTimer, 0.0f);
    PlayerStorage::Get(k_EfficiencyQuoteScore, m_EfficiencyQuoteScore, 0.0f);
    PlayerStorage::Get(k_EfficiencyTrophyCount, m_EfficiencyTrophyCount, 0);
    PlayerStorage::Get(k_NotificationAllowed, m_notificationAllowed, false);
    PlayerStorage::Get(k_NotificationUserResponded, m_notificationUserResponded, false);
    PlayerStorage::Get(k_CurrentSweetUid, m_currentSweetUid, std::string("UID_DEFAULT"));
    PlayerStorage::Get(k_SelectedSweetUids, m_sweetUids, {});
    PlayerStorage::Get(k_FirstTimeInfoPopups, m_firstTimePopupsShown, {});
}

void ProfileManager::SetupFirstPlay() {
    const double startupCapacity = GlobalController::DataManager()->GetGameVar("UID_DEFAULT_EXPORT_LIMIT");
    m_transportUpgradesExportLimit.push_back(
        {kStartupTransportUid, 0, startupCapacity,
         eng::DateTime::FromUnixSeconds(kStartupTransportExpirySeconds, eng::DateTimeKind::Utc)});
    PlayerStorage::Set(k_TransportExportUpgrades, m_transportUpgradesExportLimit);
    m_standardCurrencyFromSaved = kStartingMoney;
    m_themeCurrent = k_TerrainThemeDefault;
    m_scientistThemeCurrent = k_ScientistThemeDefault;
    m_currentSweetUid = kFirstSweetUid;
    m_PlayerSeed = static_cast<std::int32_t>(eng::Runtime::Get().GetClock().TickCountMs());
    eng::Random::InitState(m_PlayerSeed);
}

void ProfileManager::SaveLocalProfileData() {
    Orlu::Events::EventManager::Instance().SendEvent(EventNames::m_SavingProfileData);
    WriteFields();
    PlayerStorage::Save();
}

void ProfileManager::WriteFields() {
    PlayerStorage::Set(k_FirstRunKey, 0);
    PlayerStorage::Set(k_SaveFileVersion, SAVE_FILE_VERSION);
    PlayerStorage::Set(k_PlayerSeed, m_PlayerSeed);
    PlayerStorage::Set(k_PurchasedQuoteData, m_QuotePurchaseHistory);
    // Until the wallet holds the saved balance (no wallet, or a quit during the boot) the loaded money
    // stands, so it is never overwritten by the wallet's empty start.
    const CurrencyManager* live = GlobalController::CurrencyManager();
    const CurrencyManager* wallet = live && live->HasBalance() ? live : nullptr;
    PlayerStorage::Set(k_StandardCurrency,
                       wallet ? wallet->GetCurrentStandardCurrencyAmount() : m_standardCurrencyFromSaved);
    PlayerStorage::Set(k_PremiumCurrency, wallet ? wallet->GetCurrentPremiumCurrencyAmount() : 0.0);
    PlayerStorage::Set(k_InAppPlayTime, m_inAppPlayTime);
    PlayerStorage::Set(k_ContractIndex, m_contractIndex);
    PlayerStorage::Set(k_TimeOfSave, Orlu::TimeUtils::CurrentTimeInSeconds());
    PlayerStorage::Set(k_MiniQuestTimeUntilReroll, m_miniQuestTimeUntilReRoll);
    PlayerStorage::Set(k_FeedbackGiven, m_feedbackGiven);
    const eng::Object* tapObject = eng::Runtime::Get().Find(TapController::kObjectName);
    const TapController* tap = tapObject ? tapObject->GetComponent<TapController>() : nullptr;
    const bool tapping = tap && tap->IsReady();
    PlayerStorage::Set(k_TapAmountRemaining,
                       tapping ? TapController::GetTapTotalAmount() : m_tapAmountRemaining);
    PlayerStorage::Set(k_ThemeCurrent, m_themeCurrent);
    PlayerStorage::Set(k_ScientistThemeCurrent, m_scientistThemeCurrent);
    PlayerStorage::Set(k_PlayerStats, m_playerStatsFromSave);
    PlayerStorage::Set(k_FactoryUpgradesOwned, m_factoryUpgradesOwned);
    PlayerStorage::Set(k_ResearchUpgradesOwned, m_researchUpgradesOwned);
    PlayerStorage::Set(k_TransportUpgradesOwned, m_transportDepoUpgrades);
    PlayerStorage::Set(k_TransportExportUpgrades, m_transportUpgradesExportLimit);
    PlayerStorage::Set(k_GeneratedQuotes, m_UpgradeQuoteController.GetQuotesToSave());
    PlayerStorage::Set(k_GenQuests, m_genMiniQuests);
    PlayerStorage::Set(k_QuestStatus, m_questStatusList);
    PlayerStorage::Set(k_QuestScData, m_questScBaseList);
    PlayerStorage::Set(k_StaffManagementIncrements, m_staffIncrements);
    PlayerStorage::Set(k_EmoteStatusContainers, m_emoteStatusContainers);
    PlayerStorage::Set(k_GoldenRamData, m_goldenRamData);
    PlayerStorage::Set(k_ChangedName, m_changedName);
    PlayerStorage::Set(k_HighestEfficiencyRankReached, m_highestEfficienyRankReached);
    PlayerStorage::Set(k_QuoteRefreshTiemr, m_CurrentQuoteRefreshTimer);
    PlayerStorage::Set(k_EfficiencyQuoteScore, m_EfficiencyQuoteScore);
    PlayerStorage::Set(k_EfficiencyTrophyCount, m_EfficiencyTrophyCount);
    PlayerStorage::Set(k_NotificationAllowed, m_notificationAllowed);
    PlayerStorage::Set(k_NotificationUserResponded, m_notificationUserResponded);
    PlayerStorage::Set(k_CurrentSweetUid, m_currentSweetUid);
    PlayerStorage::Set(k_SelectedSweetUids, m_sweetUids);
    PlayerStorage::Set(k_FirstTimeInfoPopups, m_firstTimePopupsShown);
}

}  // namespace Caramora
