#pragma once
// Everything the player owns and has done, held once: the wallet, the sugar storage, owned levels,
// hires, the contract and its sweet path, the quote sets, timers and statistics. The profile owns
// the one instance; the wallet, the tap controller, the statistics and the rows work on it by
// reference. Fields() is the one list of saved keys: save and load both walk it.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/persistence/ProfileRecords.h"
#include "src/persistence/QuoteRecords.h"
#include "src/persistence/SerializedTransportData.h"
#include "src/persistence/Stats.h"

namespace Caramora {

struct PlayerState {
    static constexpr const char* kTerrainThemeDefault = "UID_DEFAULT";
    static constexpr const char* kScientistThemeDefault = "UID_SCIENTIST_THEME_DEFAULT";
    static constexpr const char* kNoSweet = "UID_DEFAULT";

    std::int32_t playerSeed = 0;
    std::vector<QuoteSaveData> purchaseHistory;
    double standardCurrency = 0;
    // Mirrors the backend's balance, which owns it.
    double premiumCurrency = 0;
    double inAppPlayTime = 0;
    int contractIndex = 0;
    // Whole seconds since 1970 at the last save; 0 before the first.
    std::int32_t timeOfSave = 0;
    int miniQuestTimeUntilReRoll = 0;
    bool feedbackGiven = false;
    // The sugar storage: how much of it the taps have used.
    float tapAmountRemaining = 0;
    std::string themeCurrent = kTerrainThemeDefault;
    std::string scientistThemeCurrent = kScientistThemeDefault;
    Stats stats;
    std::map<std::string, int> factoryUpgradesOwned;
    std::map<std::string, int> researchUpgradesOwned;
    std::map<std::string, int> transportDepoUpgrades;
    std::vector<SerializedTransportData> transportHires;
    std::vector<GeneratedUpgrade> generatedQuotes;
    std::vector<MiniQuestInstance> genMiniQuests;
    std::map<std::string, QuestStatus> questStatus;
    std::map<std::string, double> questScBase;
    std::map<std::string, int> staffIncrements;
    std::vector<EmoteStatusContainer> emoteStatusContainers;
    std::vector<RamData> goldenRamData;
    bool changedName = false;
    int highestEfficiencyRankReached = -1;
    float quoteRefreshTimer = 0;
    float efficiencyQuoteScore = 0;
    int efficiencyTrophyCount = 0;
    bool notificationAllowed = false;
    bool notificationUserResponded = false;
    std::string currentSweetUid = kNoSweet;
    std::vector<std::string> selectedSweetUids;
    std::vector<std::string> firstTimePopupsShown;
    // The efficiency window, oldest run first; the tap points of the competition whose reset moment
    // is kept beside them (the minimum date before the first, so the first check finds a new one).
    std::deque<PastEarningScores> pastEarningScores;
    double efficiencyTapValue = 0;
    std::optional<eng::DateTime> efficiencyResetTime = eng::DateTime();
    // Counts the saves of this progress (across devices, once restored); backups carry it.
    int saveCounter = 0;

    // visit(key, field) for every saved field, in the save format's order; a key missing from a
    // save leaves the field at its default.
    template <class Self, class Visit>
    static void Fields(Self& s, Visit&& visit) {
        visit("PLAYER_SEED", s.playerSeed);
        visit("PURCHASED_QUOTE_DATA", s.purchaseHistory);
        visit("STANDARD_CURRENCY", s.standardCurrency);
        visit("PREMIUM_CURRENCY", s.premiumCurrency);
        visit("IN_APP_PLAY_TIME", s.inAppPlayTime);
        visit("CONTRACT_INDEX", s.contractIndex);
        visit("TIME_OF_SAVE", s.timeOfSave);
        visit("MINI_QUEST_TIME_UNTIL_RE_ROLL", s.miniQuestTimeUntilReRoll);
        visit("FEEDBACK_GIVEN", s.feedbackGiven);
        visit("TAP_AMOUNT_REMAINING", s.tapAmountRemaining);
        visit("THEME_CURRENT", s.themeCurrent);
        visit("SCIENTIST_THEME_CURRENT", s.scientistThemeCurrent);
        visit("PLAYER_STATS", s.stats);
        visit("FACTORY_UPGRADES_OWNED", s.factoryUpgradesOwned);
        visit("RESEARCH_UPGRADES_OWNED", s.researchUpgradesOwned);
        visit("TRANSPORT_UPGRADES_OWNED", s.transportDepoUpgrades);
        visit("TRANSPORT_EXPORT_UPGRADES", s.transportHires);
        visit("GENERATED_QUOTES", s.generatedQuotes);
        visit("GEN_QUESTS", s.genMiniQuests);
        visit("QUEST_STATUS", s.questStatus);
        visit("QUEST_SC_DATA", s.questScBase);
        visit("STAFF_MANAGEMENT_INCREMENTS", s.staffIncrements);
        visit("EMOTE_STATUS_CONTAINERS", s.emoteStatusContainers);
        visit("GOLDEN_RAM_DATA", s.goldenRamData);
        visit("CHANGED_NAME", s.changedName);
        visit("HIGHEST_EFF_RANK_REACHED", s.highestEfficiencyRankReached);
        visit("QUOTE_REFRESH_TIMER", s.quoteRefreshTimer);
        visit("EFFICIENCY_QUOTE_SCORE", s.efficiencyQuoteScore);
        visit("EFFICIENCY_TROPHY_COUNT", s.efficiencyTrophyCount);
        visit("NOTIFICATION_ALLOWED", s.notificationAllowed);
        visit("NOTIFICATION_USER_RESPONDED", s.notificationUserResponded);
        visit("CURRENT_SWEET_UID", s.currentSweetUid);
        visit("SELECTED_SWEET_UIDS", s.selectedSweetUids);
        visit("FIRST_TIME_INFO_POPUPS", s.firstTimePopupsShown);
        visit("RANK_VALUES_PLAYER_PREFS", s.pastEarningScores);
        visit("EFFICIENCY_TAP_VALUE", s.efficiencyTapValue);
        visit("EFFICIENCY_RESET_TIME", s.efficiencyResetTime);
        visit("SAVE_COUNTER", s.saveCounter);
    }
};

}  // namespace Caramora
