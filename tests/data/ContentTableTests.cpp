// The loaders of the content tables: running totals, defaults, per-cent increments, theme indices.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "src/data/AccidentDataTypes.h"
#include "src/data/CaramoraNotification.h"
#include "src/data/CaramoraRewardAd.h"
#include "src/data/CaramoraRewardCurrency.h"
#include "src/data/Contract.h"
#include "src/data/JsonLocalisation.h"
#include "src/data/MiniQuest.h"
#include "src/data/Quest.h"
#include "src/data/QuoteTypesData.h"
#include "src/data/StaffManagementData.h"
#include "src/data/ThemeData.h"

namespace Caramora {
namespace {

using nlohmann::json;

// Holds what the loaders need: a text table with the single key "K", a checker over it and a log
// sink. Rows use "K" where a text key should be found, so any logged key problem comes from a key
// the test left out or made up. m_check keeps a raw pointer to m_texts, so m_texts must stay
// declared first.
class ContentTableTest : public ::testing::Test {
protected:
    const std::unique_ptr<JsonLocalisation> m_texts = JsonLocalisation::FromText(R"({"K": "text"})", "test");
    const LocalisationCheck m_check{m_texts.get()};
    eng::CapturingLogSink m_log;
};

TEST_F(ContentTableTest, ContractsKeepRunningTotals) {
    const json rows = json::parse(R"([
        {"UID": "C1", "STAFF_UNLOCKED": 0, "JOBS_UNLOCKED": 2, "FACTORY_INDEX": 2, "SWEET_B": "S"},
        {"UID": "C2", "STAFF_UNLOCKED": 2, "JOBS_UNLOCKED": 0, "FACTORY_INDEX": 1},
        {"UID": "C3", "STAFF_UNLOCKED": 1, "JOBS_UNLOCKED": 1, "MAX_TAPS_CONTAINER": 250, "FACTORY_VALUE_REQ": 1.5e9}])");
    const std::vector<Contract> contracts = Contract::LoadTable(rows);
    ASSERT_EQ(contracts.size(), 3u);
    // Each total is the row's own unlocks added to the sum so far. Staff begin from one: 1+0=1,
    // 1+2=3, 3+1=4. Jobs begin from zero: 2, 2+0=2, 2+1=3. Reordering the rows of the table
    // therefore changes the totals.
    const int staff[] = {1, 3, 4}, jobs[] = {2, 2, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(contracts[i].GetStaffTotal(), staff[i]);
        EXPECT_EQ(contracts[i].GetJobsTotal(), jobs[i]);
        // The unlock index counts rows from one, unlike the zero-based position in the vector.
        EXPECT_EQ(contracts[i].GetUnlockIndex(), i + 1);
    }
    // The sheet counts factories from one and the loader subtracts one, so 2 becomes 1. A row
    // without the column gives 0 - 1 = -1, which callers must not use as an index.
    EXPECT_EQ(contracts[0].GetFactoryIndex(), 1);
    EXPECT_EQ(contracts[2].GetFactoryIndex(), -1) << "a missing factory reads as 0 in the sheet";
    EXPECT_EQ(contracts[0].SweetChoiceB(), "S");
    // An absent text column reads as an empty string, not as an error.
    EXPECT_EQ(contracts[0].SweetChoiceA(), "");
    EXPECT_EQ(contracts[2].GetMaxTapsContainer(), 250);
    EXPECT_DOUBLE_EQ(contracts[2].GetFactoryValueRequirement(), 1.5e9);
}

TEST_F(ContentTableTest, QuestWithoutRewardColumnsStillHasTwoRewards) {
    const json rows = json::parse(R"([
        {"QUEST_ID": "Q1", "PRQ_1_TYPE": "CONTRACT_LEVEL", "PRQ_1_DELTA": 1,
         "CONDITION_1_TYPE": "upgrade_level", "CONDITION_1_DELTA": 3, "CONDITION_1_EXTRA": "UID_DISPENSER",
         "REWARD_2_TYPE": "HARD", "REWARD_2_DELTA": 5, "REWARD_3_TYPE": "SOFT"},
        {"QUEST_ID": "Q2"}])");
    const std::vector<Quest> quests = Quest::LoadTable(rows);
    ASSERT_EQ(quests.size(), 2u);
    const Quest& q1 = quests[0];
    // Only the first prerequisite has columns in this row, and no blank entries are added for the
    // others, in contrast to the rewards below.
    ASSERT_EQ(q1.m_preRequisites.size(), 1u);
    EXPECT_EQ(q1.m_preRequisites[0].m_Type, Quest::Condition::Type::CONTRACT_LEVEL);
    // The cell says "upgrade_level" in lower case, so condition types are matched without regard
    // to case.
    EXPECT_EQ(q1.m_successConditions[0].m_Type, Quest::Condition::Type::UPGRADE_LEVEL);
    EXPECT_EQ(q1.m_successConditions[0].m_Extra, "UID_DISPENSER");
    ASSERT_EQ(q1.m_rewards.size(), 2u) << "a third reward column is never read";
    // The row has no first reward, yet its slot is kept as Invalid. That leaves REWARD_2 at index
    // 1, so a reward's position still tells which column it came from.
    EXPECT_EQ(q1.m_rewards[0].m_Type, Quest::Reward::Type::Invalid);
    EXPECT_EQ(q1.m_rewards[1].m_Type, Quest::Reward::Type::HARD);
    EXPECT_EQ(q1.m_rewards[1].m_Delta, 5);
    const Quest& q2 = quests[1];
    ASSERT_EQ(q2.m_rewards.size(), 2u);
    for (const Quest::Reward& r : q2.m_rewards) {
        EXPECT_EQ(r.m_Type, Quest::Reward::Type::Invalid);
        EXPECT_EQ(r.m_Delta, 0);
    }
    // A row with nothing but its id still has a first success condition, of type Invalid, so
    // reading index 0 is valid even here.
    EXPECT_EQ(q2.m_successConditions[0].m_Type, Quest::Condition::Type::Invalid);
    // The soft currency base falls back to 1, not to 0 as the reward deltas do.
    EXPECT_EQ(q2.m_softCurrencyBase, 1.0);
}

TEST_F(ContentTableTest, StaffIncrementsArePercentagesAndOnlyUpperCaseTrueFlips) {
    const json rows =
        json::parse(R"([{"UID": "S", "MINUS_EFFECT_LOC_DESC": "K", "POSITIVE_EFFECT_LOC_DESC": "K",
        "TYPE": "MID_POINT", "INCREMENTS": 6, "PT_INCREMENT_TYPE_1": "SWEET_VALUE", "PT_INCREMENT_1": 25,
        "PT_INCREMENT_TYPE_2": "RATE_OF_PRODUCTION", "PT_INCREMENT_2": "-7.5",
        "PT_INCREMENT_EFFECT_TYPE_1": "VALUE", "PT_INCREMENT_EFFECT_TYPE_2": "RATE",
        "PT_INCREMENT_FLIP_1": "TRUE", "PT_INCREMENT_FLIP_2": "true"}, {"UID": "EMPTY"}])");
    const auto staff = StaffManagementData::LoadTable(rows, m_check);
    ASSERT_EQ(staff.size(), 2u);
    // Increments are written as per cent and stored as fractions: 25 becomes 0.25. The second one
    // arrives as the text "-7.5" and becomes -0.075, so numbers in quotes and negative values are
    // both accepted.
    EXPECT_FLOAT_EQ(staff[0].m_perTapIncrement1, 0.25f);
    EXPECT_FLOAT_EQ(staff[0].m_perTapIncrement2, -0.075f);
    EXPECT_TRUE(staff[0].m_flip1);
    // The comparison with TRUE is exact: a lower-case "true" in the sheet leaves the flip off.
    EXPECT_FALSE(staff[0].m_flip2);
    EXPECT_EQ(staff[0].m_type, StaffManagementData::Type::MID_POINT);
    EXPECT_EQ(staff[0].m_incrementEffectType2, StaffManagementData::IncrementEffectType::RATE);
    // The defaults of an empty row differ by field: the type and the effect type become INVALID,
    // while the increment type becomes NONE.
    EXPECT_EQ(staff[1].m_type, StaffManagementData::Type::INVALID);
    EXPECT_EQ(staff[1].m_incrementType1, StaffManagementData::IncrementType::NONE);
    EXPECT_EQ(staff[1].m_incrementEffectType1, StaffManagementData::IncrementEffectType::INVALID);
    // A missing key is logged as a warning. The first row adds nothing, because both of its keys
    // are "K", which has a text.
    EXPECT_EQ(m_log.Count(eng::LogLevel::Warning), 2) << "the empty row's two text keys";
}

TEST_F(ContentTableTest, ThemeIndicesCountRowsOfBothKinds) {
    json rows = json::array();
    for (int i = 0; i < 6; ++i)
        rows.push_back(
            {{"UID", "T" + std::to_string(i)}, {"THEME_TYPE", "TERRAIN_THEME"}, {"LOC_TITLE_ID", "K"}});
    // This row has an unknown type and lands in neither list, but it still uses up index 6.
    rows.push_back({{"UID", "BROKEN"}, {"THEME_TYPE", "SKY_THEME"}, {"LOC_TITLE_ID", "K"}});
    rows.push_back({{"UID", "SCI"},
                    {"THEME_TYPE", "SCIENTIST_THEME"},
                    {"LOC_TITLE_ID", "K"},
                    {"CONTRACT_LV", 3},
                    {"EFFICIENCY_RANK", 2}});
    const ThemeTables themes = ThemeTables::Load(rows, m_check);
    ASSERT_EQ(themes.m_terrain.size(), 6u);
    ASSERT_EQ(themes.m_scientist.size(), 1u);
    EXPECT_EQ(themes.m_terrain[5].m_index, 5);
    // The six terrain rows take 0 to 5 and the broken row 6, so the scientist row gets 7 although
    // it is the first in its own list. m_index is thus a row number in the table, not a subscript
    // into m_terrain or m_scientist.
    EXPECT_EQ(themes.m_scientist[0].m_index, 7) << "the dropped row still counts";
    EXPECT_EQ(themes.m_scientist[0].m_contractLv, 3);
    EXPECT_EQ(themes.m_scientist[0].m_efficiencyRank, 2);
    EXPECT_TRUE(m_log.Contains(eng::LogLevel::Error, "Theme type is invalid"));
}

TEST_F(ContentTableTest, TimedRewardsReadTheFirstRowOnly) {
    const json rows =
        json::parse(R"([{"MIN": 60, "MAX": 120, "MIN_COOLDOWN_SECONDS": 300, "MAX_COOLDOWN_SECONDS": 600,
        "MIN_MULTIPLE_INCOME_PER_SECOND": 30, "MAX_MULTIPLE_INCOME_PER_SECOND": 90}, {"MIN": 1, "MAX": 2}])");
    // Both loaders read the same row but different columns: the ad timer uses MIN and MAX (60 and
    // 120), while the currency timer uses the cooldown columns (300 and 600). The second row has
    // other limits to show that it is ignored.
    const CaramoraRewardAd ad = CaramoraRewardAd::FromFirstRow(rows);
    EXPECT_EQ(ad.GetMinTimer(), 60);
    EXPECT_EQ(ad.GetMaxTimer(), 120);
    const CaramoraRewardCurrency money = CaramoraRewardCurrency::FromFirstRow(rows);
    EXPECT_EQ(money.GetMinTimer(), 300);
    EXPECT_EQ(money.GetMaxMultipleFactoryWorth(), 90);
    // A table without rows gives zeros instead of failing.
    EXPECT_EQ(CaramoraRewardAd::FromFirstRow(json::array()).GetMaxTimer(), 0);
    EXPECT_EQ(CaramoraRewardCurrency::FromFirstRow(json::array()).GetMinMultipleFactoryWorth(), 0);
}

TEST_F(ContentTableTest, JobBalanceRegistryKeepsTheFirstRowOfARarity) {
    const json rows = json::parse(R"([
        {"RARITY_TYPES": "RARE", "SPAWN_CHANCE": 0.25, "COMPLETE_TIME_MINIMUM": 60, "REWARD_HC_MAX": 2},
        {"RARITY_TYPES": "RARE", "SPAWN_CHANCE": 0.9},
        {"RARITY_TYPES": "COMMON", "SPAWN_CHANCE": 0.75}])");
    MiniQuest::LoadBalanceTable(rows);
    // The lookup returns a pointer that is null for a rarity without a row, so this has to stop
    // the test before the lines below dereference it.
    ASSERT_NE(MiniQuest::GetBalanceEntry(Rarity::RARE), nullptr);
    // The second RARE row offers 0.9; finding 0.25 proves that it neither replaced the first nor
    // was merged into it.
    EXPECT_FLOAT_EQ(MiniQuest::GetBalanceEntry(Rarity::RARE)->m_spawnChance, 0.25f);
    EXPECT_EQ(MiniQuest::GetBalanceEntry(Rarity::RARE)->m_rewardHcMax, 2);
    EXPECT_EQ(MiniQuest::GetBalanceEntry(Rarity::EPIC), nullptr);
    EXPECT_TRUE(
        m_log.Contains(eng::LogLevel::Error,
                       "MiniQuestsBalance: rarity RARE appears in more than one row; the first row is kept"));
    MiniQuest::LoadBalanceTable(json::parse(R"([{"RARITY_TYPES": "EPIC"}])"));
    EXPECT_EQ(MiniQuest::GetBalanceEntry(Rarity::RARE), nullptr) << "a new load replaces the registry";
    // The registry is static and outlives the test, so it is emptied here to keep its rows out of
    // later tests.
    MiniQuest::ClearBalanceEntries();
}

TEST_F(ContentTableTest, QuoteTypesKeepTableOrder) {
    const QuoteTypesData data = QuoteTypesData::LoadTables(
        json::parse(
            R"([{"SIZE": "SMALL", "RATIO_MIN": 0.8, "RATIO_MAX": 1}, {"SIZE": "LARGE", "RATIO_MIN": 1.2}])"),
        json::parse(
            R"([{"RARITY": "EPIC", "COST_MOD": 1.2, "DELTA_MOD": 1.6, "SPAWN_CHANCE": 11, "EFFICIENCY_SCORE": 4},
                        {"RARITY": "COMMON"}])"));
    // Sizes and values come from two separate tables, and each list keeps the order of its own
    // rows, so EPIC stays ahead of COMMON although its rarity is higher.
    ASSERT_EQ(data.m_quoteTypesSizeList.size(), 2u);
    EXPECT_EQ(data.m_quoteTypesSizeList[1].GetSize(), "LARGE");
    EXPECT_FLOAT_EQ(data.m_quoteTypesSizeList[0].GetRatioMin(), 0.8f);
    ASSERT_EQ(data.m_quoteTypesValuesList.size(), 2u);
    EXPECT_EQ(data.m_quoteTypesValuesList[0].GetRarity(), Rarity::EPIC);
    // The score is read from the EFFICIENCY_SCORE column, although the accessor calls it a quote
    // score.
    EXPECT_FLOAT_EQ(data.m_quoteTypesValuesList[0].GetQuoteScore(), 4);
    EXPECT_EQ(data.m_quoteTypesValuesList[1].GetRarity(), Rarity::COMMON);
}

TEST_F(ContentTableTest, NotificationsAndAccidentsCheckTheirTextKeys) {
    const auto notes = CaramoraNotification::LoadTable(
        json::parse(
            R"([{"UID_NOTIFICATION": "N", "IN_GAME_NOTIFICATION": "TRUE", "PUSH_NOTIFICATION": "FALSE",
            "PUSH_NOTIFICATION_TITLE": "K", "PUSH_NOTIFICATION_DESC_IOS": "NOPE", "ALLOWANCE_UNTIL_CD": 3,
            "PUSH_COOLDOWN_SECONDS": 3600}])"),
        m_check);
    // The flags are written as the texts TRUE and FALSE, and the loader turns them into booleans.
    EXPECT_TRUE(notes[0].IsIngameNotification());
    EXPECT_FALSE(notes[0].IsPushNotification());
    EXPECT_EQ(notes[0].GetAllowenceBeforeCooldown(), 3);
    // A key that is given but has no text is an error, and the message names the row's UID so that
    // the faulty row can be found.
    EXPECT_TRUE(m_log.Contains(eng::LogLevel::Error,
                               "Func: LoadNotificationData | Localisation String Not Found: NOPE "
                               "| Asset Referenced By: N"));
    const auto accidents = AccidentDataTypes::LoadTable(
        json::parse(R"([{"UID": "A", "LOC_IN_PROGRESS_ID": "K", "LOC_RESOLVED_ID": "K", "BASE_RATE_MIN": 600,
            "BASE_RATE_MAX": 900, "BASE_PRODUCTION_MODIFIER_PERCENTAGE": 35.5, "AUTO_RESOLVE_TIME": 120}])"),
        m_check);
    EXPECT_EQ(accidents[0].BaseRateMax(), 900);
    // This percentage is kept as written, 35.5, and not divided by 100 as the staff increments
    // are, so code using it must do the scaling.
    EXPECT_DOUBLE_EQ(accidents[0].BaseProductionModifierPercentage(), 35.5);
    EXPECT_EQ(accidents[0].AutoResolveTime(), 120);
}

}  // namespace
}  // namespace Caramora
