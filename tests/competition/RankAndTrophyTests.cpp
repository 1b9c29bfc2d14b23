// The rank table's lookups with the title data's examples, and the trophy modifier's choice.

#include <gtest/gtest.h>

#include "src/competition/EfficiencyNetworthTitlePositionController.h"
#include "src/competition/TrophyCalculations.h"
#include "src/competition/TrophyModifierData.h"

namespace {

using Caramora::TrophyModifierData;
using Ranks = Caramora::EfficiencyNetworthTitlePositionController;

// The rank table and the player count are static, so they are shared between tests. SetUp fills
// them and TearDown puts back an empty table and a count of 1.
class RankTable : public ::testing::Test {
protected:
    void SetUp() override {
        // Thresholds rise from the best rank, A, to the worst, D. B gives its numbers as texts to
        // cover both accepted forms.
        Ranks::BuildRanks(R"({"A": {"value": 1, "trophy": 50}, "B": {"value": "5", "trophy": "30"},
                              "C": {"value": 20, "trophy": 10}, "D": {"value": 100, "trophy": 1}})");
        Ranks::s_EfficiencyPlayerCount = 1'000'000;  // one player's share is negligible
    }
    void TearDown() override {
        Ranks::m_EfficiencyRanks.clear();
        Ranks::s_EfficiencyPlayerCount = 1;
    }
};

TEST_F(RankTable, KeepsTheTitleDataOrderAndReadsNumbersOrTexts) {
    ASSERT_EQ(Ranks::m_EfficiencyRanks.size(), 4u);
    EXPECT_EQ(Ranks::m_EfficiencyRanks[1], (Ranks::EfficiencyRankData{"B", 5, 30}));
    EXPECT_EQ(Ranks::m_EfficiencyRanks[3].title, "D");
}

TEST_F(RankTable, TitlesAroundThePlayersPercentage) {
    struct Case {
        float p;
        std::optional<std::string> previous, current, next;
    };
    // A rank is reached when the percentage is at or below its threshold, so 12 falls in C, with
    // the worse D as previous and the better B as next. 100 still reaches D, which has no worse
    // neighbour and is its own previous. 150 reaches nothing, and both neighbours are D.
    const Case cases[] = {
        {12, "D", "C", "B"},
        {0.5f, "B", "A", std::nullopt},
        {100, "D", "D", "C"},
        {150, "D", std::nullopt, "D"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ranks::GetPreviousEfficiencyTitle(c.p), c.previous) << c.p;
        EXPECT_EQ(Ranks::GetCurrentEfficiencyTitle(c.p), c.current) << c.p;
        EXPECT_EQ(Ranks::GetNextEfficiencyTitle(c.p), c.next) << c.p;
    }
}

// These lookups return thresholds where the ones above return titles. They differ at the best
// rank: the next title is empty there, but the next threshold is A's own 1.
TEST_F(RankTable, ThresholdsAroundThePlayersPercentage) {
    EXPECT_FLOAT_EQ(Ranks::GetCurrentEfficiencyRank(12)->value, 20);
    EXPECT_FLOAT_EQ(Ranks::GetNextEfficiencyRank(12), 5);
    EXPECT_FLOAT_EQ(Ranks::GetPreviousEfficiencyRank(12), 100);
    // No better rank: the best one's threshold.
    EXPECT_FLOAT_EQ(Ranks::GetNextEfficiencyRank(0.5f), 1);
    EXPECT_FLOAT_EQ(Ranks::GetPreviousEfficiencyRank(0.5f), 5);
    // Beyond every threshold: an empty rank that pays nothing.
    EXPECT_EQ(Ranks::GetCurrentEfficiencyRank(150), Ranks::EfficiencyRankData{});
}

TEST_F(RankTable, ThresholdLookupsTakeOffOnePlayersShare) {
    // With 200 players, one player's share is 0.5 percent. The threshold lookups subtract it, so
    // 5.2 becomes 4.7 and falls within B's 5. The title lookups use 5.2 unchanged and stay at C,
    // so the two kinds of lookup can name different ranks for the same player.
    Ranks::s_EfficiencyPlayerCount = 200;
    EXPECT_FLOAT_EQ(Ranks::GetCurrentEfficiencyRank(5.2f)->value, 5);  // 4.7 reaches B
    EXPECT_EQ(Ranks::GetCurrentEfficiencyTitle(5.2f), "C");            // 5.2 does not
    EXPECT_FLOAT_EQ(Ranks::GetNextEfficiencyRank(5.2f), 1);
    EXPECT_EQ(Ranks::GetNextEfficiencyTitle(5.2f), "B");
}

TEST_F(RankTable, APreviousRankWithThresholdZeroIsPassedOver) {
    // Z's value is no number and reads as 0. It still keeps its place between A and D, so rows
    // follow the order of the text, not of their keys. Looking for the rank before A then skips Z
    // and finds D.
    Ranks::BuildRanks(R"({"A": {"value": 1}, "Z": {"value": "none"}, "D": {"value": 100}})");
    EXPECT_FLOAT_EQ(Ranks::m_EfficiencyRanks[1].value, 0);
    EXPECT_EQ(Ranks::GetPreviousEfficiencyTitle(0.5f), "D");
}

TEST_F(RankTable, AnEmptyOrUnreadableTableHasNoTitlesAndZeroThresholds) {
    // An empty object, an empty text, broken JSON and an array. SetUp has already built four
    // ranks, so an empty table also shows that a failed build drops the old rows.
    for (const char* text : {"{}", "", "not json", "[1, 2]"}) {
        Ranks::BuildRanks(text);
        EXPECT_TRUE(Ranks::m_EfficiencyRanks.empty()) << text;
        // No table gives nullopt, unlike a percentage beyond every threshold, which gives an empty
        // rank.
        EXPECT_EQ(Ranks::GetCurrentEfficiencyRank(10), std::nullopt);
        EXPECT_EQ(Ranks::GetCurrentEfficiencyTitle(10), std::nullopt);
        EXPECT_EQ(Ranks::GetPreviousEfficiencyTitle(10), std::nullopt);
        EXPECT_EQ(Ranks::GetNextEfficiencyTitle(10), std::nullopt);
        EXPECT_FLOAT_EQ(Ranks::GetPreviousEfficiencyRank(10), 0);
        EXPECT_FLOAT_EQ(Ranks::GetNextEfficiencyRank(10), 0);
    }
}

TEST(TrophyModifier, FirstQualifyingRowElseTheLast) {
    // The order in the text decides. Were the rows sorted by key, "mid" would come first and a
    // player with 5 trophies would get 1 instead of 2.
    const auto modifiers = TrophyModifierData::Parse(
        R"({"new": {"trophyCount": 10, "playerCount": 50, "modifier": 2},
            "mid": {"trophyCount": 100, "playerCount": 50, "modifier": 1},
            "old": {"trophyCount": 1000, "playerCount": 0, "modifier": 0.5}})");
    ASSERT_EQ(modifiers.size(), 3u);
    struct Case {
        int trophies, players;
        double modifier;
    };
    // A row qualifies when the trophies are within its trophyCount and there are more players than
    // its playerCount. With 5 trophies and exactly 50 players, the first two rows fail and "old"
    // gives 0.5. With 5000 trophies no row qualifies, and the last one is used anyway.
    const Case cases[] = {{5, 80, 2}, {50, 80, 1}, {500, 40, 0.5}, {5000, 80, 0.5}, {5, 50, 0.5}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TrophyModifierData::Choose(modifiers, c.trophies, c.players), c.modifier)
            << c.trophies << " " << c.players;
}

TEST(TrophyModifier, AnEmptyOrUnreadableListPaysNothing) {
    for (const char* text : {"{}", "", "[]", "{bad"})
        EXPECT_DOUBLE_EQ(TrophyModifierData::Choose(TrophyModifierData::Parse(text), 5, 80), 0) << text;
    // "many" and the absent playerCount read as 0, while the text "2" is accepted as a number.
    const auto unreadable = TrophyModifierData::Parse(R"({"x": {"trophyCount": "many", "modifier": "2"}})");
    EXPECT_EQ(unreadable.front(), (TrophyModifierData{0, 0, 2}));
}

TEST(Trophies, RewardTimesModifierIsTruncated) {
    using Rank = Ranks::EfficiencyRankData;
    // 3 * 0.5 is 1.5, which is cut to 1.
    EXPECT_EQ(Caramora::TrophyCalculations::TrophiesFor(Rank{"A", 5, 3}, 0.5), 1);
    EXPECT_EQ(Caramora::TrophyCalculations::TrophiesFor(Rank{"A", 5, 30}, 2), 60);
    EXPECT_EQ(Caramora::TrophyCalculations::TrophiesFor(Rank{}, 2), 0);        // beyond every threshold
    EXPECT_EQ(Caramora::TrophyCalculations::TrophiesFor(std::nullopt, 2), 0);  // no table
}

}  // namespace
