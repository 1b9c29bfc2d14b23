#pragma once
// Loads every data table once, when the boot switches it on, and hands the records out for the rest
// of the run. Accessors return the manager's own objects: a change made through one is seen by every
// reader.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "src/data/AccidentDataTypes.h"
#include "src/data/CaramoraNotification.h"
#include "src/data/CaramoraRewardAd.h"
#include "src/data/CaramoraRewardCurrency.h"
#include "src/data/CaramoraUpgradesSet.h"
#include "src/data/Contract.h"
#include "src/data/IAPData.h"
#include "src/data/LeaderboardNotationTypes.h"
#include "src/data/LocalisationCheck.h"
#include "src/data/MiniQuest.h"
#include "src/data/Quest.h"
#include "src/data/QuoteTypesData.h"
#include "src/data/StaffManagementData.h"
#include "src/data/SweetData.h"
#include "src/data/TableSource.h"
#include "src/data/ThemeData.h"

namespace eng {
class Localisation;
}

namespace Caramora {

class DataManager : public eng::Component {
public:
    static constexpr std::string_view kFactoryUpgrades = "FactoryUpgrades";

    // One loader of the load order and the tables it reads.
    struct LoadStep {
        std::string_view loader;
        std::vector<std::string> tables;
        void (DataManager::*load)();
    };
    static const std::vector<LoadStep>& LoadOrder();

    // Installs the English texts when the game has no localisation yet, then loads every table.
    void Awake() override;
    // Every table from `source`, in the load order, text keys checked against `localisation`.
    void LoadAll(TableSource source, const eng::Localisation* localisation);
    // Sets where the loaders read from, for running them one at a time.
    void UseSource(TableSource source, const eng::Localisation* localisation);

    static nlohmann::json LoadAndParseJSON(const std::string& filename);
    static bool CheckJsonExistsInPersistantFolder(const std::string& filename);
    // Against the running game's localisation.
    static void CheckLocalisationString(std::string_view funcName, const std::optional<std::string>& locId,
                                        std::string_view assetUid);
    // Parses `forcedData` when given, else the "FactoryUpgrades" table of `source`.
    static std::vector<CaramoraUpgradesSet> LoadFactoryUpgradeData(const TableSource& source,
                                                                   const LocalisationCheck& check,
                                                                   const std::string& forcedData);

    void LoadTransportUpgradeData();
    void LoadTransportSlotUpgradeData();
    void LoadIAPData();
    void LoadLeaderboardNotationData();
    void LoadCurrencyData();
    void LoadRandomRewardAdData();
    void LoadRandomRewardCurrencyData();
    void LoadContractData();
    void LoadSweetData();
    void LoadNotificationData();
    void LoadQuoteTypeData();
    void LoadJobsData();
    void LoadMiniQuestData();
    void LoadQuestData();
    void LoadStaffManagementData();
    void LoadGameVars();
    void LoadAccidentData();
    void LoadThemes();

    std::vector<Contract>& GetCopyContractData() { return m_contractData; }
    // Absent outside the table.
    Contract* GetCopyContractByIndex(int index);
    int GetNumberOfTierUnlocks() const { return static_cast<int>(m_contractData.size()); }
    std::vector<IAPData>& GetCopyIAPs() { return m_iapData; }
    std::vector<LeaderboardNotationTypes>& GetLeaderboardNotationData() { return m_LeaderboardNotationData; }
    std::vector<CaramoraUpgradesSet>& GetCopyFactoryUpgrades() { return m_crFactoryUpgrades; }
    std::vector<CaramoraUpgradesSet>& GetTransportDepoUpgrades() { return m_crTransportUpgrades; }
    std::vector<CaramoraUpgradesSet>& GetCopyTransportSlotUpgrades() { return m_crTransportSlotsNewUpgrades; }
    CaramoraUpgradesSet* GetCopyFactoryUpgradeForUID(std::string_view uid);
    CaramoraUpgradesSet* GetCopyTransportUpgradeForUID(std::string_view uid);
    CaramoraUpgradesSet* GetCopyTransportSlotUpgradeForUID(std::string_view uid);
    std::vector<double>& GetCopyCurrencyValues() { return m_currencyValues; }
    std::vector<std::string>& GetCopyCurrencyLongIDs() { return m_currencyLongID; }
    std::vector<std::string>& GetCopyCurrencyShortIDs() { return m_currencyShortID; }
    CaramoraRewardCurrency& GetRandomRewardCurrencyData() { return m_crRandomRewardCurrency; }
    CaramoraRewardAd& GetRandomRewardAdData() { return m_crRandomRewardAd; }
    std::vector<CaramoraNotification>& GetCopyNotificationData() { return m_crNotificationData; }
    QuoteTypesData& GetCopyQuoteTypesData() { return m_quoteTypeData; }
    std::vector<MiniQuest>& GetCopyBaseMiniQuestData() { return m_miniQuestData; }
    std::vector<Quest>& GetCopyOfQuestData() { return m_questData; }
    std::vector<StaffManagementData>& GetCopyOfStaffManagementData() { return m_staffManagementData; }
    std::vector<AccidentDataTypes>& GetCopyOfAccidentData() { return m_AccidentDataTypes; }
    std::vector<TerrainThemeData>& GetTerrainThemeData() { return m_terrainThemeData; }
    std::vector<ScientistThemeData>& GetScientistThemeData() { return m_scientistThemeData; }
    SweetData* GetSweetFromUID(std::string_view uid);
    const std::vector<SweetData>& GetSweets() const { return m_sweetData; }

    // Logs and throws MissingGameVarError when the table lacks the UID.
    float GetGameVar(std::string_view uid) const;
    bool HasGameVar(std::string_view uid) const { return m_gameVars.contains(uid); }

private:
    void LoadFactoryUpgrades();
    nlohmann::json Rows(const std::string& table) const;

    std::optional<TableSource> m_source;
    LocalisationCheck m_check{nullptr};

    std::vector<CaramoraUpgradesSet> m_crFactoryUpgrades;
    std::vector<CaramoraUpgradesSet> m_crTransportUpgrades;
    std::vector<CaramoraUpgradesSet> m_crTransportSlotsNewUpgrades;
    std::vector<LeaderboardNotationTypes> m_LeaderboardNotationData;
    CaramoraRewardCurrency m_crRandomRewardCurrency;
    CaramoraRewardAd m_crRandomRewardAd;
    std::vector<CaramoraNotification> m_crNotificationData;
    std::vector<Contract> m_contractData;
    std::vector<IAPData> m_iapData;
    std::vector<SweetData> m_sweetData;
    QuoteTypesData m_quoteTypeData;
    std::vector<MiniQuest> m_miniQuestData;
    std::vector<Quest> m_questData;
    std::vector<StaffManagementData> m_staffManagementData;
    std::vector<AccidentDataTypes> m_AccidentDataTypes;
    std::map<std::string, float, std::less<>> m_gameVars;
    std::vector<double> m_currencyValues;
    std::vector<std::string> m_currencyLongID;
    std::vector<std::string> m_currencyShortID;
    std::vector<TerrainThemeData> m_terrainThemeData;
    std::vector<ScientistThemeData> m_scientistThemeData;
};

}  // namespace Caramora
