/*
 * Turns table rows into upgrade sets, each row becoming the arguments of one level. The public
 * loaders read the shared columns through ReadCommonColumns, add those of their own table and then
 * decide which set the level joins: factory rows search for their UID, while both transport tables
 * go through LoadByPosition and join the set opened last. Sets come out in the order in which
 * their first rows stand.
 */
#include "src/data/UpgradeTableLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "src/data/InvariantNumber.h"
#include "src/data/JsonRow.h"

namespace Caramora {
namespace {

using eModifierTypes = CRDataTypes::eModifierTypes;
using eCostTypes = CRDataTypes::eCostTypes;

// Rows of this UID mark where each contract's tiers begin in the designers' sheet; they are no upgrade.
constexpr std::string_view kTierUnlockMarker = "TierUnlock";

}  // namespace

// Fills the columns shared by the three tables; build time, delta value, factory value and
// requirement are left to the caller. The loader name and UID are passed along to the localisation
// check. A cost type that cannot be read becomes INVALID and the row is still kept.
SingularUpgradeArgs UpgradeTableLoader::ReadCommonColumns(const JsonRow& row, const std::string& uid,
                                                          std::string_view loader,
                                                          const LocalisationCheck& check) {
    SingularUpgradeArgs args;
    const std::optional<std::string> title = row.Text("LOC_TITLE_ID");
    const std::optional<std::string> desc = row.Text("LOC_DESC_ID");
    check.Check(loader, title, uid);
    check.Check(loader, desc, uid);
    args.locTitleId = title.value_or("");
    args.locDescId = desc.value_or("");
    args.iconPath = row.TextOrEmpty("ICON_PATH");
    args.resourcePath = row.TextOrEmpty("RESOURCE_PATH");
    args.tier = row.Int("TIER");
    args.cost = row.Double("COST");
    args.upgradeLevel = row.Int("UPGRADE_LEVEL");
    args.costType = row.Enum("COST_TYPE", eCostTypes::INVALID);
    return args;
}

std::vector<CaramoraUpgradesSet> UpgradeTableLoader::LoadFactoryUpgrades(const TableRows& rows,
                                                                         const LocalisationCheck& check) {
    std::vector<CaramoraUpgradesSet> sets;
    for (std::size_t i = 0; i < rows.Size(); ++i) {
        const JsonRow row = rows.Row(i);
        const std::optional<std::string> uid = row.Text("UID");
        // Skipped before the shared columns are read, so marker rows and rows without a UID cause
        // no localisation checks.
        if (!uid || *uid == kTierUnlockMarker) continue;
        SingularUpgradeArgs args = ReadCommonColumns(row, *uid, "LoadFactoryUpgradeData", check);
        args.buildTime = row.Float("BUILD_TIME");
        args.deltaValue = row.Double("DELTA_VALUE");
        args.factoryValue = row.Double("FACTORY_VALUE");
        // A linear search through the sets built so far, which lets the rows of one line stand
        // apart: UIDs A, B, A give two sets, with the third row added to A.
        const auto existing = std::find_if(sets.begin(), sets.end(), [&](const CaramoraUpgradesSet& s) {
            return s.GetUniqueIdentifier() == *uid;
        });
        if (existing != sets.end()) {
            // Later rows of a line continue its numbering, whatever the sheet says.
            args.upgradeLevel = existing->GetMaxLevels() + 1;
            existing->AddSingluarUpgrade(std::move(args));
            continue;
        }
        // The first row of a UID settles the set's modifier and tier, and it keeps the level
        // written in its own cell. The tier has to be read here, before the next line moves the
        // arguments away.
        sets.emplace_back(*uid, row.Enum("MODIFIER_TYPE", eModifierTypes::INVALID), args.tier);
        sets.back().AddSingluarUpgrade(std::move(args));
    }
    return sets;
}

std::vector<CaramoraUpgradesSet> UpgradeTableLoader::LoadTransportUpgrades(const nlohmann::json& rows,
                                                                           const LocalisationCheck& check) {
    return LoadByPosition(rows, check, false);
}

std::vector<CaramoraUpgradesSet> UpgradeTableLoader::LoadTransportSlotUpgrades(
    const nlohmann::json& rows, const LocalisationCheck& check) {
    return LoadByPosition(rows, check, true);
}

// Walks the rows in order with the last set as the open one. Levels 1, 2, 3, 1, 2 give two sets,
// of three and two levels. The UID of a row above level 1 is not compared with the set's, so
// moving rows about in the table changes which line they belong to.
std::vector<CaramoraUpgradesSet> UpgradeTableLoader::LoadByPosition(const nlohmann::json& rows,
                                                                    const LocalisationCheck& check,
                                                                    bool slots) {
    const std::string_view loader = slots ? "LoadTransportSlotUpgradeData" : "LoadTransportUpgradeData";
    std::vector<CaramoraUpgradesSet> sets;
    for (const nlohmann::json& cells : rows) {
        const JsonRow row(cells);
        const std::optional<std::string> uid = row.Text("UID");
        if (!uid) continue;
        SingularUpgradeArgs args = ReadCommonColumns(row, *uid, loader, check);
        args.buildTime = static_cast<float>(row.Int("BUILD_TIME"));
        eModifierTypes modifier = eModifierTypes::INVALID;
        // Plain transport rows skip these columns: their modifier stays INVALID, and the delta
        // value, factory value and requirement keep the defaults of SingularUpgradeArgs.
        if (slots) {
            modifier = row.Enum("MODIFIER_TYPE", eModifierTypes::INVALID);
            args.deltaValue = row.Double("DELTA_VALUE");
            args.factoryValue = row.Double("FACTORY_VALUE");
            if (const std::optional<std::string> required = row.Text("REQUIRED_UPGRADE"))
                args.required = ParseRequiredUpgrade(*required, *uid);
        }
        if (args.upgradeLevel == 1) sets.emplace_back(*uid, modifier, args.tier);
        // Rows before the first level-1 row belong to no line.
        if (!sets.empty()) sets.back().AddSingluarUpgrade(std::move(args));
    }
    return sets;
}

std::optional<RequiredUpgrade> UpgradeTableLoader::ParseRequiredUpgrade(std::string_view cell,
                                                                        std::string_view rowUid) {
    if (cell.empty()) return std::nullopt;
    // For "Belt(3)" the brackets are found at 4 and 6, so the level text is the one character from
    // 5 and the UID the first four. The closing bracket is searched for from the opening one
    // onwards, and without an opening one it counts as not found, which keeps the substring
    // arithmetic from running on npos.
    const std::size_t open = cell.find('(');
    const std::size_t close = open == std::string_view::npos ? open : cell.find(')', open);
    const std::optional<std::int32_t> level =
        close == std::string_view::npos
            ? std::nullopt
            : InvariantNumber::ParseInteger(cell.substr(open + 1, close - open - 1));
    // A bracket at position 0, as in "(3)", means there is no UID to require, so it is refused
    // even though its level can be read.
    if (open == 0 || !level) {
        eng::Log::Error("TransportSlotUpgrades: REQUIRED_UPGRADE \"" + std::string(cell) + "\" of " +
                        std::string(rowUid) + " is not of the form UID(level); the level has no requirement");
        return std::nullopt;
    }
    return RequiredUpgrade{std::string(cell.substr(0, open)), *level};
}

}  // namespace Caramora
