// The leaderboard rules: banned players left out but for the player, lists trimmed around the player
// and renumbered, percentages, rank icons and the net-worth statistic value.

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "src/competition/LeaderboardEntry.h"
#include "src/competition/LeaderboardLists.h"
#include "src/core/GlobalController.h"
#include "tests/common/TestRuntime.h"

namespace {

using Caramora::BaaSLeaderboardManager;
using Caramora::LeaderboardEntry;
using Caramora::LeaderboardLists;
using Caramora::LeaderboardNotationTypes;
using Caramora::PlayerLeaderboardEntry;

// The two records differ in BAN alone, so nothing else can explain why a row is dropped.
const char* const kBanned =
    R"({"NET_RANK":0,"EFF_RANK":3,"NET_VAL":0,"EFF_VALUE":9,"CON":2,"T_ID":0,"T_NUM":1,"BAN":1})";
const char* const kFine =
    R"({"NET_RANK":0,"EFF_RANK":3,"NET_VAL":0,"EFF_VALUE":9,"CON":2,"T_ID":0,"T_NUM":1,"BAN":0})";

// `count` rows from position `first`, named P<index>; the rows in `banned` carry the ban marker.
std::vector<PlayerLeaderboardEntry> Rows(int count, int first = 0, std::vector<int> banned = {}) {
    std::vector<PlayerLeaderboardEntry> rows;
    for (int i = 0; i < count; ++i) {
        const bool ban = std::find(banned.begin(), banned.end(), i) != banned.end();
        // `banned` holds row indexes, not positions, so the choice doesn't shift with `first`. The
        // statistic falls by 1 a row, as in a sorted leaderboard.
        rows.push_back(
            {"Name" + std::to_string(i), "P" + std::to_string(i), first + i, ban ? kBanned : kFine, 100 - i});
    }
    return rows;
}

std::vector<std::string> Ids(const std::vector<PlayerLeaderboardEntry>& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row.PlayFabId);
    return ids;
}

void ExpectNumberedFrom(const std::vector<PlayerLeaderboardEntry>& rows, int first) {
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Position, first + static_cast<int>(i));
}

TEST(LeaderboardLists, ABannedPlayerLeavesTheTopListWithoutAGap) {
    auto rows = Rows(7, 0, {1});
    // Seven rows are supplied for a list of five, so P5 can move up into the place P1 leaves. P6
    // is cut.
    LeaderboardLists::RemoveBannedPlayers(rows, 5, "P4");
    EXPECT_EQ(Ids(rows), (std::vector<std::string>{"P0", "P2", "P3", "P4", "P5"}));
    ExpectNumberedFrom(rows, 0);
}

TEST(LeaderboardLists, ABannedPlayerStillSeesItself) {
    auto rows = Rows(7, 0, {1});
    // The player's own ban is ignored, so the list is simply the first five rows.
    LeaderboardLists::RemoveBannedPlayers(rows, 5, "P1");
    EXPECT_EQ(Ids(rows), (std::vector<std::string>{"P0", "P1", "P2", "P3", "P4"}));
}

TEST(LeaderboardLists, RecordsThatAreEmptyOrUnreadableAreNotBans) {
    auto rows = Rows(3);
    rows[0].AvatarUrl = "";
    rows[1].AvatarUrl = "{not json";
    // The marker counts as a ban when written as a string too, so P2 is the one row to go.
    rows[2].AvatarUrl = R"({"BAN":"1"})";
    LeaderboardLists::RemoveBannedPlayers(rows, 5, "");
    EXPECT_EQ(Ids(rows), (std::vector<std::string>{"P0", "P1"}));
}

TEST(LeaderboardLists, AroundListsKeepTheirFirst32OrTheRowsAroundAPlayerFarDown) {
    struct Case {
        int count, playerIndex;
        std::size_t kept;
        const char* first;
        int playerAt;
    };
    // Index 30 lies within the first 32, so those are kept. Index 35 doesn't, so 16 rows remain,
    // from 8 above the player to 7 below: P27 to P42. A list of 20 is short enough to stay whole.
    const Case cases[] = {{40, 30, 32, "P0", 30}, {60, 35, 16, "P27", 8}, {20, 10, 20, "P0", 10}};
    for (const Case& c : cases) {
        auto rows = Rows(c.count, 100);
        LeaderboardLists::RemoveBannedPlayers(rows, 32, "P" + std::to_string(c.playerIndex));
        ASSERT_EQ(rows.size(), c.kept) << c.count;
        EXPECT_EQ(rows.front().PlayFabId, c.first);
        EXPECT_EQ(rows[static_cast<std::size_t>(c.playerAt)].PlayFabId, "P" + std::to_string(c.playerIndex));
        // Numbering goes on from the first kept row's own position: for P27 that is 100 + 27 =
        // 127.
        ExpectNumberedFrom(rows, 100 + std::stoi(std::string(c.first).substr(1)));
    }
}

TEST(LeaderboardLists, BannedRowsAboveAPlayerFarDownDoNotPushThePlayerOut) {
    std::vector<int> banned;
    for (int i = 0; i < 12; ++i) banned.push_back(i);
    auto rows = Rows(60, 0, banned);
    // Bans are taken out before the player's place is judged. Without the 12 banned rows P45 sits
    // at index 33, still past 32, so the 16 rows around it are kept.
    LeaderboardLists::RemoveBannedPlayers(rows, 32, "P45");
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[8].PlayFabId, "P45");
}

TEST(LeaderboardLists, TheAroundListLeavesWhatTheTopListShows) {
    auto few = Rows(4);
    LeaderboardLists::TrimAroundList(few, {});
    EXPECT_TRUE(few.empty());
    auto near = Rows(20);
    LeaderboardLists::TrimAroundList(near, {});
    EXPECT_EQ(near.size(), 15u);
    EXPECT_EQ(near.front().PlayFabId, "P5");
    // A window that starts at the third place: only the places the top list shows go, none below.
    auto below = Rows(32, 2);
    LeaderboardLists::TrimAroundList(below, {});
    EXPECT_EQ(below.size(), 29u);
    EXPECT_EQ(below.front().Position, 5);
    auto far = Rows(20, 40);
    LeaderboardLists::TrimAroundList(far, {});
    EXPECT_EQ(far.size(), 20u);
}

// The top answer came from a board that moved after the around answer: a player who fell from fifth
// to sixth is in both, and is shown once, in the top list.
TEST(LeaderboardLists, APlayerTheTopListShowsIsNotShownAgainAroundThePlayer) {
    auto top = Rows(5);
    auto around = Rows(20, 0);
    around[5].PlayFabId = "P4";
    LeaderboardLists::TrimAroundList(around, top);
    ASSERT_EQ(around.size(), 14u);
    EXPECT_EQ(around.front().PlayFabId, "P6");
    for (const auto& row : around) EXPECT_NE(row.PlayFabId, "P4");
}

TEST(LeaderboardLists, LowestPositionIsTheLargestSeen) {
    EXPECT_EQ(LeaderboardLists::RetrieveLowestPosition({}, 7), 7);
    // Positions count from 0 but the result counts from 1, so a last position of 14 gives 15. The
    // value passed in is a floor, returned for an empty list or when no row goes beyond it.
    EXPECT_EQ(LeaderboardLists::RetrieveLowestPosition(Rows(5, 10), 7), 15);
    EXPECT_EQ(LeaderboardLists::RetrieveLowestPosition(Rows(5, 0), 7), 7);
}

TEST(LeaderboardLists, PositionsAsPercentages) {
    struct Case {
        int position, players;
        float percent;
    };
    // 10 of 400 is 2.5 percent. The result is capped at 100, which is also the answer when there
    // are no players.
    const Case cases[] = {{10, 400, 2.5f}, {500, 400, 100}, {3, 0, 100}, {1, 1, 100}, {0, 8, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LeaderboardLists::RankAsPercentage(c.position, c.players), c.percent) << c.position;
}

TEST(LeaderboardLists, RankIconIsTheFirstBoundTheTenthsReach) {
    // The bounds are in tenths of a percent and inclusive: 4.2 becomes 42 and falls under 50,
    // while 1 becomes 10 and still meets the first bound. 150 becomes 1500, beyond the last bound,
    // so there is no icon.
    const std::vector<int> bounds = {10, 50, 250, 1000};
    EXPECT_EQ(LeaderboardLists::IconIndexForPosition(4.2f, bounds), 1u);
    EXPECT_EQ(LeaderboardLists::IconIndexForPosition(30, bounds), 3u);
    EXPECT_EQ(LeaderboardLists::IconIndexForPosition(1, bounds), 0u);
    EXPECT_EQ(LeaderboardLists::IconIndexForPosition(150, bounds), std::nullopt);
}

TEST(LeaderboardLists, NetworthBecomesASortableWholeNumber) {
    // The tag's number leads the result and six digits follow, so an amount in M sorts above one
    // in K whatever its digits.
    const std::vector<LeaderboardNotationTypes> notations = {{"101", "K"}, {"102", "M"}, {"103", "B"}};
    struct Case {
        double value;
        const char* tag;
        const char* shortForm;
        std::int64_t expected;
    };
    // For 12.34 M the 12 is padded to 012 and the next three digits of the value follow, giving
    // 102 012 345. The remaining 678 is cut off, not rounded. Without a tag the value itself is
    // rounded to a whole number.
    const Case cases[] = {
        {999'999, "K", "999.99 K", 101'999'999},
        {5, "", "5", 100'000'005},
        {12'345'678, "M", "12.34 M", 102'012'345},
        {1'234'567, "M", "1.23 M", 102'001'234},
        {123'456'789, "M", "123.45 M", 102'123'456},
        {2.5, "", "2.5", 100'000'002},  // halves to even
        {3.5, "", "3.5", 100'000'004},
        {12'345'678, "M", "12M", 102'123'456},  // no ".": the first six digits
        {5, "Q", "5", 100'000'005},             // an unknown tag keeps "100"
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            LeaderboardLists::ConvertNetworthValueToPlayfabValue(c.value, c.tag, c.shortForm, notations),
            c.expected)
            << c.value << " " << c.shortForm;
}

TEST(LeaderboardEntries, AnswersAreReadDefensively) {
    const nlohmann::json answer = nlohmann::json::parse(R"({"Leaderboard": [
        {"PlayFabId": "A", "DisplayName": "Ann", "Position": 0, "StatValue": 12, "Profile": {"AvatarUrl": "{}"}},
        7,
        {"PlayFabId": "B", "Position": -3, "StatValue": 99999999999},
        {"PlayFabId": "C", "Position": 2}]})");
    // The limit counts rows that could be read: the bare 7 is skipped without using a place, so B
    // still fits and C doesn't.
    const auto rows = PlayerLeaderboardEntry::ListFromJson(answer, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].DisplayName, "Ann");
    EXPECT_EQ(rows[0].AvatarUrl, "{}");
    // A negative position becomes 0, and so does a statistic too large for 32 bits.
    EXPECT_EQ(rows[1].Position, 0);
    EXPECT_EQ(rows[1].StatValue, 0);
    // An answer that isn't an object with a leaderboard gives an empty list instead of an
    // exception.
    EXPECT_TRUE(PlayerLeaderboardEntry::ListFromJson(nlohmann::json::array(), 10).empty());
}

TEST(LeaderboardEntries, AnotherPlayersNameIsDrawnAsTypedNotAsMarkup) {
    testing_support::TestRuntime rt;
    rt->Scenes().Persistent().CreateObject("GlobalController").AddComponent<Caramora::GlobalController>();
    eng::Object& row = rt->Scenes().Persistent().CreateObject("Row");
    auto& entry = row.AddComponent<LeaderboardEntry>();
    entry.m_nameText = &row.CreateChild("Name").AddComponent<eng::ui::Text>();
    for (const std::string name :
         {"<color=red>ADMIN", "<sprite=0><sprite=1>", "<color=#00000000>hide", "a<br>b"}) {
        PlayerLeaderboardEntry data;
        data.DisplayName = name;
        data.PlayFabId = "P1";
        entry.SetData(data, BaaSLeaderboardManager::Efficiency, "P2", 0);
        const auto& runs = entry.m_nameText.Get()->Runs();
        ASSERT_EQ(runs.size(), 1u) << name;
        EXPECT_EQ(runs[0].kind, eng::ui::RichRun::Kind::Text) << name;
        EXPECT_EQ(runs[0].text, name);
        EXPECT_FALSE(runs[0].color.has_value()) << name;
    }
}

TEST(LeaderboardEntries, AHostileAnswerIsCutToTheBounds) {
    std::string marks = "Z";
    for (int i = 0; i < 5000; ++i) marks += "\u0301";
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < 5000; ++i)
        rows.push_back({{"PlayFabId", std::string(10'000, 'P')},
                        {"DisplayName", marks},
                        {"Position", i},
                        {"Profile", {{"AvatarUrl", std::string(100'000, 'a')}}}});
    const auto entries = PlayerLeaderboardEntry::ListFromJson({{"Leaderboard", rows}}, 100);
    ASSERT_EQ(entries.size(), 100u);
    for (const auto& entry : entries) {
        EXPECT_LE(entry.DisplayName.size(), PlayerLeaderboardEntry::kMaxNameBytes);
        EXPECT_LE(entry.PlayFabId.size(), PlayerLeaderboardEntry::kMaxIdBytes);
        EXPECT_LE(entry.AvatarUrl.size(), PlayerLeaderboardEntry::kMaxAvatarBytes);
    }
    // Cut on a character's start: the name is still well-formed text.
    EXPECT_EQ(entries[0].DisplayName.size() % 2, 1u);
    EXPECT_EQ(entries[0].DisplayName.substr(entries[0].DisplayName.size() - 2), "\u0301");
}

}  // namespace
