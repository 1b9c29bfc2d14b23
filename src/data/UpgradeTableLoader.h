#pragma once
// Builds the three upgrade catalogues from their tables. Factory rows are grouped into lines by UID
// wherever they stand; transport rows by position, a level-1 row starting each line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "src/data/CaramoraUpgradesSet.h"
#include "src/data/LocalisationCheck.h"
#include "src/data/TableRows.h"

namespace Caramora {

class JsonRow;

class UpgradeTableLoader {
public:
    static std::vector<CaramoraUpgradesSet> LoadFactoryUpgrades(const TableRows& rows,
                                                                const LocalisationCheck& check);
    static std::vector<CaramoraUpgradesSet> LoadFactoryUpgrades(const nlohmann::json& rows,
                                                                const LocalisationCheck& check) {
        return LoadFactoryUpgrades(TableRows(rows), check);
    }
    static std::vector<CaramoraUpgradesSet> LoadTransportUpgrades(const nlohmann::json& rows,
                                                                  const LocalisationCheck& check);
    static std::vector<CaramoraUpgradesSet> LoadTransportSlotUpgrades(const nlohmann::json& rows,
                                                                      const LocalisationCheck& check);

    // "UID(level)". An empty cell is no requirement; any other text not of that form is logged and
    // read as no requirement.
    static std::optional<RequiredUpgrade> ParseRequiredUpgrade(std::string_view cell,
                                                               std::string_view rowUid);

private:
    static std::vector<CaramoraUpgradesSet> LoadByPosition(const nlohmann::json& rows,
                                                           const LocalisationCheck& check, bool slots);
    static SingularUpgradeArgs ReadCommonColumns(const JsonRow& row, const std::string& uid,
                                                 std::string_view loader, const LocalisationCheck& check);
};

}  // namespace Caramora
