/*
 * Reads the data tables through one TableSource and keeps the parsed records in the manager's
 * lists for lookup by uid or index. Awake makes sure a localisation exists and calls LoadAll,
 * which stores the source and the text check with UseSource and then runs the steps of LoadOrder;
 * each loader depends on those two members being set first. Some loaders replace their list and
 * others append to it, so the steps are meant to run once per manager. Lookups return pointers
 * into the lists, which stay valid only while the list is not refilled or grown.
 */
#include "src/data/DataManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/core/GlobalController.h"
#include "src/data/JsonLocalisation.h"
#include "src/data/JsonRow.h"
#include "src/data/MissingGameVarError.h"
#include "src/data/UpgradeTableLoader.h"

namespace Caramora {
namespace {

// Linear search in table order: the first of several equal uids wins, and null means no match.
template <class Set>
Set* FindByUid(std::vector<Set>& sets, std::string_view uid) {
    const auto it =
        std::find_if(sets.begin(), sets.end(), [&](const Set& s) { return s.GetUniqueIdentifier() == uid; });
    return it == sets.end() ? nullptr : &*it;
}

}  // namespace

// LoadAll and DataCheck::Run both walk this list, so a new table needs an entry here to be loaded
// by the game and covered by the check. The table names serve as report headings and must agree
// with the names the loader itself passes on.
const std::vector<DataManager::LoadStep>& DataManager::LoadOrder() {
    static const std::vector<LoadStep> order{
        {"LoadFactoryUpgradeData", {std::string(kFactoryUpgrades)}, &DataManager::LoadFactoryUpgrades},
        {"LoadTransportUpgradeData", {"TransportUpgrades"}, &DataManager::LoadTransportUpgradeData},
        {"LoadTransportSlotUpgradeData",
         {"TransportSlotUpgrades"},
         &DataManager::LoadTransportSlotUpgradeData},
        {"LoadIAPData", {"IAP"}, &DataManager::LoadIAPData},
        {"LoadLeaderboardNotationData", {"LeaderboardNotations"}, &DataManager::LoadLeaderboardNotationData},
        {"LoadCurrencyData", {"Currency"}, &DataManager::LoadCurrencyData},
        {"LoadRandomRewardAdData", {"RandomReward_Ad"}, &DataManager::LoadRandomRewardAdData},
        {"LoadRandomRewardCurrencyData",
         {"RandomReward_Currency"},
         &DataManager::LoadRandomRewardCurrencyData},
        {"LoadContractData", {"TierUnlocks"}, &DataManager::LoadContractData},
        {"LoadSweetData", {"Sweets"}, &DataManager::LoadSweetData},
        {"LoadNotificationData", {"Notifications"}, &DataManager::LoadNotificationData},
        {"LoadQuoteTypeData", {"QuoteTypesSize", "QuoteTypesValue"}, &DataManager::LoadQuoteTypeData},
        {"LoadJobsData", {"MiniQuestsBalance"}, &DataManager::LoadJobsData},
        {"LoadMiniQuestData", {"MiniQuestsV2"}, &DataManager::LoadMiniQuestData},
        {"LoadQuestData", {"Quests"}, &DataManager::LoadQuestData},
        {"LoadStaffManagementData", {"StaffManagement"}, &DataManager::LoadStaffManagementData},
        {"LoadGameVars", {"GameVars"}, &DataManager::LoadGameVars},
        {"LoadAccidentData", {"AccidentValues"}, &DataManager::LoadAccidentData},
        {"LoadThemes", {"Themes"}, &DataManager::LoadThemes},
    };
    return order;
}

void DataManager::Awake() {
    GlobalController::Register(*this);
    eng::Runtime& runtime = eng::Runtime::Get();
    // A localisation that is already installed is kept. This has to happen before LoadAll, which
    // passes the runtime's localisation on to check the text keys.
    if (!runtime.GetLocalisation())
        runtime.SetLocalisation(
            JsonLocalisation::LoadLanguage(runtime.GetResources(), JsonLocalisation::kEnglish));
    LoadAll(TableSource::FromRuntime(), runtime.GetLocalisation());
}

// Loads nothing by itself. The localisation is not owned here and has to stay alive while loaders
// run.
void DataManager::UseSource(TableSource source, const eng::Localisation* localisation) {
    m_source.emplace(std::move(source));
    m_check = LocalisationCheck(localisation);
}

void DataManager::LoadAll(TableSource source, const eng::Localisation* localisation) {
    UseSource(std::move(source), localisation);
    for (const LoadStep& step : LoadOrder()) (this->*step.load)();
}

// Without a source the caller gets an empty array and an error is logged, so a loader that loops
// over rows simply finds none.
nlohmann::json DataManager::Rows(const std::string& table) const {
    if (!m_source) {
        eng::Log::Error("DataManager has no table source; " + table + " is not loaded");
        return nlohmann::json::array();
    }
    return m_source->LoadRows(table);
}

// Builds a source from the runtime on each call and ignores m_source, so the rows can differ from
// those of a manager that was given another source.
nlohmann::json DataManager::LoadAndParseJSON(const std::string& filename) {
    return TableSource::FromRuntime().LoadRows(filename);
}

bool DataManager::CheckJsonExistsInPersistantFolder(const std::string& filename) {
    return TableSource::FromRuntime().HasOverride(filename);
}

void DataManager::CheckLocalisationString(std::string_view funcName, const std::optional<std::string>& locId,
                                          std::string_view assetUid) {
    // Current may be null when no runtime exists, for instance outside the game; the check is then
    // built without a localisation, just like the initial m_check.
    const eng::Runtime* runtime = eng::Runtime::Current();
    LocalisationCheck(runtime ? runtime->GetLocalisation() : nullptr).Check(funcName, locId, assetUid);
}

// A non-empty forcedData stands in for the table completely and the source is not read. The result
// is only returned; the manager's own list is filled by LoadFactoryUpgrades.
std::vector<CaramoraUpgradesSet> DataManager::LoadFactoryUpgradeData(const TableSource& source,
                                                                     const LocalisationCheck& check,
                                                                     const std::string& forcedData) {
    const std::string table(kFactoryUpgrades);
    const TableRows rows =
        forcedData.empty() ? source.LoadTable(table) : TableRows(TableSource::ParseRows(table, forcedData));
    return UpgradeTableLoader::LoadFactoryUpgrades(rows, check);
}

void DataManager::LoadFactoryUpgrades() {
    // The source is dereferenced below, so the missing case must be caught here; this loader does
    // not go through Rows, which has its own test.
    if (!m_source) return;
    m_crFactoryUpgrades = LoadFactoryUpgradeData(*m_source, m_check, "");
}

void DataManager::LoadTransportUpgradeData() {
    m_crTransportUpgrades = UpgradeTableLoader::LoadTransportUpgrades(Rows("TransportUpgrades"), m_check);
}

void DataManager::LoadTransportSlotUpgradeData() {
    m_crTransportSlotsNewUpgrades =
        UpgradeTableLoader::LoadTransportSlotUpgrades(Rows("TransportSlotUpgrades"), m_check);
}

void DataManager::LoadIAPData() {
    m_iapData = IAPData::LoadTable(Rows("IAP"));
}

// Appends to the list instead of replacing it, so a second run would add every row again.
// LoadSweetData and LoadThemes work the same way.
void DataManager::LoadLeaderboardNotationData() {
    for (LeaderboardNotationTypes& n : LeaderboardNotationTypes::LoadTable(Rows("LeaderboardNotations")))
        m_LeaderboardNotationData.push_back(std::move(n));
}

void DataManager::LoadCurrencyData() {
    const nlohmann::json rows = Rows("Currency");
    // Three parallel lists in which index i stands for row i; they must keep equal length and
    // order. A third row with value 1000 and tag K puts 1000 and K at index 2 of each.
    m_currencyValues.assign(rows.size(), 0.0);
    m_currencyShortID.assign(rows.size(), std::string());
    m_currencyLongID.assign(rows.size(), std::string());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JsonRow row(rows[i]);
        m_currencyValues[i] = row.Double("VALUE");
        // The table has one tag per band; the long form uses the same tags.
        m_currencyShortID[i] = m_currencyLongID[i] = row.TextOrEmpty("SHORT_ID");
    }
}

void DataManager::LoadRandomRewardAdData() {
    m_crRandomRewardAd = CaramoraRewardAd::FromFirstRow(Rows("RandomReward_Ad"));
}

void DataManager::LoadRandomRewardCurrencyData() {
    m_crRandomRewardCurrency = CaramoraRewardCurrency::FromFirstRow(Rows("RandomReward_Currency"));
}

void DataManager::LoadContractData() {
    m_contractData = Contract::LoadTable(Rows("TierUnlocks"));
}

void DataManager::LoadSweetData() {
    for (SweetData& s : SweetData::LoadTable(Rows("Sweets"), m_check)) m_sweetData.push_back(std::move(s));
}

void DataManager::LoadNotificationData() {
    m_crNotificationData = CaramoraNotification::LoadTable(Rows("Notifications"), m_check);
}

void DataManager::LoadQuoteTypeData() {
    // Read into a variable first so the size table is always loaded before the value table; as two
    // arguments of one call their order would be unspecified.
    const nlohmann::json sizes = Rows("QuoteTypesSize");
    m_quoteTypeData = QuoteTypesData::LoadTables(sizes, Rows("QuoteTypesValue"));
}

// The rows go into MiniQuest's own static table, so they are shared by the whole program and not
// tied to this manager.
void DataManager::LoadJobsData() {
    MiniQuest::LoadBalanceTable(Rows("MiniQuestsBalance"));
}

void DataManager::LoadMiniQuestData() {
    m_miniQuestData = MiniQuest::LoadTable(Rows("MiniQuestsV2"), m_check);
}

void DataManager::LoadQuestData() {
    m_questData = Quest::LoadTable(Rows("Quests"));
}

void DataManager::LoadStaffManagementData() {
    m_staffManagementData = StaffManagementData::LoadTable(Rows("StaffManagement"), m_check);
}

void DataManager::LoadGameVars() {
    for (const nlohmann::json& cells : Rows("GameVars")) {
        const JsonRow row(cells);
        const std::string uid = row.TextOrEmpty("UID");
        // emplace leaves an existing entry alone: rows of 30 and then 45 for one uid keep 30 and
        // log an error. Running this loader twice would therefore report every variable and change
        // none.
        if (!m_gameVars.emplace(uid, row.Float("VALUE")).second)
            eng::Log::Error("GameVars: game variable " + uid +
                            " appears more than once; the first value is kept");
    }
}

void DataManager::LoadAccidentData() {
    m_AccidentDataTypes = AccidentDataTypes::LoadTable(Rows("AccidentValues"), m_check);
}

// One sheet feeds both theme lists; ThemeTables does the splitting and the records are moved out
// of it.
void DataManager::LoadThemes() {
    ThemeTables themes = ThemeTables::Load(Rows("Themes"), m_check);
    for (TerrainThemeData& t : themes.m_terrain) m_terrainThemeData.push_back(std::move(t));
    for (ScientistThemeData& t : themes.m_scientist) m_scientistThemeData.push_back(std::move(t));
}

// Counts from 0, while a contract's unlock index counts from 1. With 5 contracts, 0 to 4 are valid
// and both -1 and 5 give null.
Contract* DataManager::GetCopyContractByIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_contractData.size()) return nullptr;
    return &m_contractData[static_cast<std::size_t>(index)];
}

CaramoraUpgradesSet* DataManager::GetCopyFactoryUpgradeForUID(std::string_view uid) {
    return FindByUid(m_crFactoryUpgrades, uid);
}

CaramoraUpgradesSet* DataManager::GetCopyTransportUpgradeForUID(std::string_view uid) {
    return FindByUid(m_crTransportUpgrades, uid);
}

CaramoraUpgradesSet* DataManager::GetCopyTransportSlotUpgradeForUID(std::string_view uid) {
    return FindByUid(m_crTransportSlotsNewUpgrades, uid);
}

// Matches on the m_uid field, whereas FindByUid relies on GetUniqueIdentifier. The first match
// wins and null means there is no such sweet.
SweetData* DataManager::GetSweetFromUID(std::string_view uid) {
    const auto it = std::find_if(m_sweetData.begin(), m_sweetData.end(),
                                 [&](const SweetData& s) { return s.m_uid == uid; });
    return it == m_sweetData.end() ? nullptr : &*it;
}

// Does not fall back to a default: a missing variable is logged before the throw, so the message
// is recorded even if a caller catches the error. Use HasGameVar to test for a variable without
// either effect.
float DataManager::GetGameVar(std::string_view uid) const {
    const auto it = m_gameVars.find(uid);
    if (it != m_gameVars.end()) return it->second;
    const MissingGameVarError error(uid);
    eng::Log::Error(error.what());
    throw error;
}

}  // namespace Caramora
