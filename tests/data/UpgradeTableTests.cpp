// Grouping rules of the three upgrade tables and the required-upgrade cell.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "src/data/JsonLocalisation.h"
#include "src/data/UpgradeTableLoader.h"

namespace Caramora {
namespace {

using nlohmann::json;
using eCostTypes = CRDataTypes::eCostTypes;
using eModifierTypes = CRDataTypes::eModifierTypes;

// The check holds a bare pointer to the texts, so m_texts has to be declared first and is
// destroyed last. T and D are the only text keys that are known; a row with another key is logged.
class UpgradeTableTest : public ::testing::Test {
protected:
    const std::unique_ptr<JsonLocalisation> m_texts =
        JsonLocalisation::FromText(R"({"T": "Title", "D": "Description"})", "test");
    const LocalisationCheck m_check{m_texts.get()};
    eng::CapturingLogSink m_log;
};

// A row that loads without any log entry. Tests change or erase single cells of it, so whatever is
// logged comes from that change.
json FactoryRow(const std::string& uid, int level, int tier, double cost) {
    return {{"UID", uid},
            {"LOC_TITLE_ID", "T"},
            {"LOC_DESC_ID", "D"},
            {"TIER", tier},
            {"COST", cost},
            {"UPGRADE_LEVEL", level},
            {"MODIFIER_TYPE", "SWEET_VALUE"},
            {"COST_TYPE", "SOFT"},
            {"BUILD_TIME", 2.5},
            {"DELTA_VALUE", 3},
            {"FACTORY_VALUE", 4}};
}

TEST_F(UpgradeTableTest, FactoryRowsOfOneUidJoinOneSetWhereverTheyStand) {
    // UID_A owns rows 1, 4, 5, 6 and 7, with costs 10, 30, 40, 50 and 60, and they join one set in
    // that order although other rows stand between them.
    json rows = json::array({FactoryRow("UID_A", 1, 1, 10), FactoryRow("UID_B", 1, 2, 20),
                             FactoryRow("TierUnlock", 1, 2, 0), FactoryRow("UID_A", 7, 3, 30),
                             FactoryRow("UID_A", 7, 4, 40), FactoryRow("UID_A", 1, 5, 50),
                             FactoryRow("UID_A", 1, 6, 60)});
    rows.push_back({{"COST", 1}});  // no UID: skipped
    const auto sets = UpgradeTableLoader::LoadFactoryUpgrades(rows, m_check);
    ASSERT_EQ(sets.size(), 2u) << "TierUnlock and UID-less rows make no set";
    const CaramoraUpgradesSet& a = sets[0];
    EXPECT_EQ(a.GetUniqueIdentifier(), "UID_A");
    EXPECT_EQ(a.GetModifierType(), eModifierTypes::SWEET_VALUE);
    EXPECT_EQ(a.GetBaseTier(), 1);
    ASSERT_EQ(a.GetSingularUpgradesList().size(), 5u);
    EXPECT_EQ(a.GetMaxLevels(), 5) << "levels run on from the first row's number";
    // The sheet numbers these rows 1, 7, 7, 1, 1, yet the levels come out as 1 to 5: only the
    // first row's number is used, and each later row counts on from it.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.GetSingularUpgradeByIndex(i).GetUpgradeLevel(), i + 1);
    // The index counts from 0, so 3 is the fourth UID_A row with cost 50, and index 1 in the next
    // line is the row with tier 3.
    EXPECT_EQ(a.GetCost(3), 50);
    EXPECT_EQ(a.GetTierForLevel(1), 3);
    EXPECT_FLOAT_EQ(a.GetBuildTimeForSingularUpgrade(0), 2.5f);
    EXPECT_EQ(a.GetDeltaValueForSingularUpgrade(0), 3);
    EXPECT_EQ(a.GetFactoryValueForSingularUpgrade(0), 4);
    EXPECT_EQ(a.GetCostType(0), eCostTypes::SOFT);
    EXPECT_FALSE(a.GetRequiredUpgradeForLevel(0).has_value());
    // Five levels have indexes 0 to 4, so 5 is the first one past the end, and it throws instead
    // of giving a default.
    EXPECT_THROW(a.GetCost(5), std::out_of_range);
    EXPECT_EQ(m_log.Count(eng::LogLevel::Error), 0);
}

TEST_F(UpgradeTableTest, FactoryLevelNumbersStartFromTheFirstRow) {
    const auto sets = UpgradeTableLoader::LoadFactoryUpgrades(
        json::array({FactoryRow("UID_A", 3, 1, 1), FactoryRow("UID_A", 1, 1, 1)}), m_check);
    // The first row says 3, so the second becomes level 4 whatever its own number, here 1.
    EXPECT_EQ(sets[0].GetMaxLevels(), 4);
}

TEST_F(UpgradeTableTest, UnknownCostTypeLoadsAsInvalidAndIsLogged) {
    json row = FactoryRow("UID_A", 1, 1, 1);
    row["COST_TYPE"] = "GEMS";
    const auto sets = UpgradeTableLoader::LoadFactoryUpgrades(json::array({row}), m_check);
    // The row is kept with the INVALID cost type rather than dropped, so its set still exists.
    EXPECT_EQ(sets[0].GetCostType(0), eCostTypes::INVALID);
    EXPECT_TRUE(m_log.Contains(eng::LogLevel::Error, "Couldn't match string: GEMS to Enum: INVALID"));
}

TEST_F(UpgradeTableTest, TextKeysAreChecked) {
    json row = FactoryRow("UID_A", 1, 1, 1);
    // The two faults weigh differently: a key that is not among the texts is logged as an error,
    // an absent key only as a warning, with nothing where the key would stand. Both name the UID
    // of the row, so it can be found in the sheet.
    row["LOC_TITLE_ID"] = "UNKNOWN/KEY";
    row.erase("LOC_DESC_ID");
    UpgradeTableLoader::LoadFactoryUpgrades(json::array({row}), m_check);
    EXPECT_TRUE(m_log.Contains(eng::LogLevel::Error,
                               "Func: LoadFactoryUpgradeData | Localisation String Not Found: "
                               "UNKNOWN/KEY | Asset Referenced By: UID_A"));
    EXPECT_TRUE(m_log.Contains(eng::LogLevel::Warning,
                               "Func: LoadFactoryUpgradeData | Localisation String Input is "
                               "Null/Empty:  | Asset Referenced By: UID_A"));
}

// Tier and cost follow from the level: level 1 gives tier 2 and cost 100, level 2 gives tier 3 and
// cost 200. The modifier columns are filled in so that the tests can show which loader reads them
// and which does not.
json TransportRow(const std::string& uid, int level) {
    return {{"UID", uid},
            {"LOC_TITLE_ID", "T"},
            {"LOC_DESC_ID", "D"},
            {"TIER", level + 1},
            {"COST", level * 100},
            {"BUILD_TIME", 30},
            {"UPGRADE_LEVEL", level},
            {"COST_TYPE", "SOFT"},
            {"MODIFIER_TYPE", "INCREASE_TRANSPORT_CAPACITY"},
            {"DELTA_VALUE", 5},
            {"FACTORY_VALUE", 6}};
}

TEST_F(UpgradeTableTest, TransportRowsGroupByPosition) {
    // Here the level number, not the UID, decides where a set begins. The orphan has no set to
    // join, the first level-1 row opens one that takes the next two rows, UID_OTHER included, and
    // the last level-1 row opens a second.
    const json rows =
        json::array({TransportRow("UID_ORPHAN", 2), TransportRow("UID_RAIL", 1), TransportRow("UID_RAIL", 2),
                     TransportRow("UID_OTHER", 3), TransportRow("UID_RAIL", 1)});
    const auto sets = UpgradeTableLoader::LoadTransportUpgrades(rows, m_check);
    ASSERT_EQ(sets.size(), 2u) << "the leading level-2 row is dropped; each level-1 row starts a set";
    EXPECT_EQ(sets[0].GetUniqueIdentifier(), "UID_RAIL");
    ASSERT_EQ(sets[0].GetSingularUpgradesList().size(), 3u) << "a row joins the last set whatever its UID";
    EXPECT_EQ(sets[0].GetMaxLevels(), 3);
    EXPECT_EQ(sets[0].GetBaseTier(), 2);
    // The rows do carry INCREASE_TRANSPORT_CAPACITY, 5 and 6, but this loader leaves those columns
    // unread, hence the INVALID and the zeros.
    EXPECT_EQ(sets[0].GetModifierType(), eModifierTypes::INVALID) << "depots raise nothing";
    EXPECT_EQ(sets[0].GetDeltaValueForSingularUpgrade(0), 0);
    EXPECT_EQ(sets[0].GetFactoryValueForSingularUpgrade(0), 0);
    EXPECT_FLOAT_EQ(sets[0].GetBuildTimeForSingularUpgrade(0), 30.0f);
    // Both sets come from rows with the UID UID_RAIL. A repeated UID does not merge sets here, as
    // it does in the factory table.
    EXPECT_EQ(sets[1].GetSingularUpgradesList().size(), 1u);
}

TEST_F(UpgradeTableTest, SlotsReadModifierValuesAndRequirements) {
    // The train stands second in the array, so its requirement has to turn up in the second set
    // and leave the truck's set without one.
    json train = TransportRow("UID_TRAIN1", 1);
    train["REQUIRED_UPGRADE"] = "UID_RAIL(1)";
    json truck = TransportRow("UID_TRUCK1", 1);
    const auto sets = UpgradeTableLoader::LoadTransportSlotUpgrades(json::array({truck, train}), m_check);
    ASSERT_EQ(sets.size(), 2u);
    // The same columns that the depot loader leaves out are read for slots.
    EXPECT_EQ(sets[0].GetModifierType(), eModifierTypes::INCREASE_TRANSPORT_CAPACITY);
    EXPECT_EQ(sets[0].GetDeltaValueForSingularUpgrade(0), 5);
    EXPECT_EQ(sets[0].GetFactoryValueForSingularUpgrade(0), 6);
    EXPECT_FALSE(sets[0].GetRequiredUpgradeForLevel(0).has_value()) << "no column, no requirement";
    // The brackets round the expected value are needed because the macro would otherwise split its
    // arguments at the comma inside the braces.
    EXPECT_EQ(sets[1].GetRequiredUpgradeForLevel(0), (RequiredUpgrade{"UID_RAIL", 1}));
}

TEST_F(UpgradeTableTest, RequiredUpgradeCells) {
    // A cell is a UID followed by a level in brackets, with blanks allowed round the number. An
    // empty cell quietly means no requirement. A cell without brackets, with a word for the level,
    // with no closing bracket or with no UID also gives no requirement, but logs one error.
    const struct {
        const char* cell;
        std::optional<RequiredUpgrade> expected;
        bool logged;
    } cases[] = {
        {"UID_TRUCK1(3)", RequiredUpgrade{"UID_TRUCK1", 3}, false},
        {"UID_DOCK( 2 )", RequiredUpgrade{"UID_DOCK", 2}, false},
        {"", std::nullopt, false},
        {"UID_RAIL", std::nullopt, true},
        {"UID_RAIL(two)", std::nullopt, true},
        {"UID_RAIL(2", std::nullopt, true},
        {"(2)", std::nullopt, true},
    };
    for (const auto& c : cases) {
        // The log is shared by all cases, so without this the errors of earlier cases would add up
        // and the count of 1 would fail from the second bad cell on.
        m_log.Clear();
        EXPECT_EQ(UpgradeTableLoader::ParseRequiredUpgrade(c.cell, "UID_X"), c.expected) << c.cell;
        EXPECT_EQ(m_log.Count(eng::LogLevel::Error), c.logged ? 1 : 0) << c.cell;
    }
}

}  // namespace
}  // namespace Caramora
