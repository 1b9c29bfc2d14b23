/*
 * Checks ranking, windows, resets and player counts of the leaderboards on a test server whose
 * clock the tests move by hand. The fixture logs in three players and posts their scores; the
 * tests then write through Post and read through Board, both of which pick the player by index.
 * Bots share the boards with the players, so the expected sizes are sums of the two. The last test
 * starts a server of its own to load the bots from a table file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "server/TimeFormat.h"
#include "tests/server/TestServer.h"

namespace Caramora::Server::Testing {
namespace {

const char* const kEfficiency = "GLOBAL_TOTAL_EFFICIENCY";
const char* const kTrophies = "GLOBAL_TOTAL_TROPHIES";
constexpr int64_t kHourMs = 3'600'000;

// Three players above and around the sixteen default bots (efficiency 28 .. 180).
class ServerLeaderboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order fixes the indexes used throughout: 0 is top, 1 is middle, 2 is bottom.
        for (const char* device : {"top", "middle", "bottom"})
            m_players.push_back(m_server.Client().Login(device));
        Post(0, kEfficiency, 500);
        Post(1, kEfficiency, 100);
        Post(2, kEfficiency, 1);
        // Only player 0 gets a trophy score, so that board holds 16 bots and one player, 17 rows,
        // against 19 for efficiency.
        Post(0, kTrophies, 7);
    }

    // Without a version the update carries no Version field and counts for the running period;
    // with one it aims at that period, finished or not. The reply is returned unchecked so that
    // tests can look at refusals.
    Reply Post(size_t player, const char* statistic, int value, std::optional<int> version = std::nullopt) {
        nlohmann::json update = {{"StatisticName", statistic}, {"Value", value}};
        if (version) update["Version"] = *version;
        return m_server.Client().Post("/Client/UpdatePlayerStatistics", {{"Statistics", {update}}},
                                      Ticket(player));
    }

    nlohmann::json Board(const std::string& call, nlohmann::json request, size_t asker = 0) {
        // Asks for names and avatars on each read, which puts DisplayName and Profile into the
        // rows and lets rows from two different calls be compared whole.
        request["ProfileConstraints"] = {{"ShowDisplayName", true}, {"ShowAvatarUrl", true}};
        const Reply reply = m_server.Client().Post("/Client/" + call, request, Ticket(asker));
        EXPECT_EQ(reply.status, 200) << reply.text;
        return reply.body["data"];
    }

    std::string Ticket(size_t player) const { return m_players[player].first; }
    std::string Id(size_t player) const { return m_players[player].second; }

    TestServer m_server;
    std::vector<std::pair<std::string, std::string>> m_players;
};

TEST_F(ServerLeaderboardTest, TopListIsRankedWithVersionAndNextReset) {
    const auto board = Board(
        "GetLeaderboard", {{"StatisticName", kEfficiency}, {"StartPosition", 0}, {"MaxResultsCount", 100}});
    const auto& rows = board["Leaderboard"];
    // Sixteen bots and three players; the requested 100 is more than enough to get them all on one
    // page.
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[0]["PlayFabId"], Id(0));
    EXPECT_EQ(rows[0]["StatValue"], 500);
    EXPECT_EQ(rows.back()["PlayFabId"], Id(2));
    for (size_t i = 0; i < rows.size(); ++i) {
        // Positions count from zero, so on a list started at 0 they equal the row index.
        EXPECT_EQ(rows[i]["Position"], i);
        if (i > 0) {
            EXPECT_GE(rows[i - 1]["StatValue"], rows[i]["StatValue"]);
        }
    }
    EXPECT_EQ(board["Version"], 0);
    // The clock has not moved since the start, so the first hourly period, version 0, ends exactly
    // one hour after it.
    EXPECT_EQ(board["NextReset"], TimeFormat::FormatIso(TestServer::kStartMs + kHourMs));
    // Bots carry a profile record like players do.
    EXPECT_EQ(nlohmann::json::parse(rows[1]["Profile"]["AvatarUrl"].get<std::string>())["BAN"], 0);

    const auto trophies =
        Board("GetLeaderboard", {{"StatisticName", kTrophies}, {"StartPosition", 0}, {"Version", 0}});
    // Trophies have no reset period, so the field is absent rather than empty.
    EXPECT_FALSE(trophies.contains("NextReset"));
    EXPECT_EQ(trophies["Leaderboard"].size(), 10u);  // PlayFab's default page
}

TEST_F(ServerLeaderboardTest, AroundPlayerCentresOnTheCaller) {
    const auto board =
        Board("GetLeaderboardAroundPlayer", {{"StatisticName", kEfficiency}, {"MaxResultsCount", 5}}, 1);
    const auto& rows = board["Leaderboard"];
    ASSERT_EQ(rows.size(), 5u);
    // Five rows centred on the caller leave two on each side, which puts the caller at index 2.
    EXPECT_EQ(rows[2]["PlayFabId"], Id(1));
    EXPECT_EQ(rows[0]["Position"].get<int>() + 2, rows[2]["Position"].get<int>());
    // At the bottom the window shifts up rather than coming back short.
    const auto bottom =
        Board("GetLeaderboardAroundPlayer", {{"StatisticName", kEfficiency}, {"MaxResultsCount", 5}}, 2);
    // Player 2 is last at position 18, so the window covers positions 14 to 18 instead of ending
    // after three rows.
    EXPECT_EQ(bottom["Leaderboard"].size(), 5u);
    EXPECT_EQ(bottom["Leaderboard"].back()["PlayFabId"], Id(2));
}

TEST_F(ServerLeaderboardTest, EqualValuesRankByWhoReachedThemFirst) {
    // The clock stands still unless moved, so these steps give the scores distinct moments: the
    // bot at 0 s, player 1 at 1 s, player 2 at 2 s.
    m_server.Clock().Advance(std::chrono::seconds(1));
    Post(1, kEfficiency, 150);  // the bot FudgeMaster holds 150 since the start
    m_server.Clock().Advance(std::chrono::seconds(1));
    Post(2, kEfficiency, 150);
    Post(1, kEfficiency, 150);  // posting the same value again keeps the earlier moment
    const auto top = Board("GetLeaderboard",
                           {{"StatisticName", kEfficiency}, {"StartPosition", 0}, {"MaxResultsCount", 6}});
    const auto& rows = top["Leaderboard"];
    // Player 0 with 500 and two bots above 150 take rows 0 to 2, and the three holders of 150
    // follow in the order they reached it. Had the repeated post counted as new, player 1 would
    // have lost the lead over player 2.
    EXPECT_EQ(rows[3]["DisplayName"], "FudgeMaster");
    EXPECT_EQ(rows[4]["PlayFabId"], Id(1));
    EXPECT_EQ(rows[5]["PlayFabId"], Id(2));
    const auto around =
        Board("GetLeaderboardAroundPlayer", {{"StatisticName", kEfficiency}, {"MaxResultsCount", 3}}, 2);
    ASSERT_EQ(around["Leaderboard"].size(), 3u);
    // Centred on player 2 at position 5, the three rows start at position 4. The order among ties
    // must be the same in both calls.
    EXPECT_EQ(around["Leaderboard"][0], rows[4]);
    EXPECT_EQ(around["Leaderboard"][1], rows[5]);
}

TEST_F(ServerLeaderboardTest, EfficiencyResetsEachHourAndTrophiesNever) {
    // Five seconds past the reset: far enough to be in version 1, and still within the ten seconds
    // in which version 0 takes writes.
    m_server.Clock().Advance(std::chrono::milliseconds(kHourMs + 5'000));
    const auto fresh = Board(
        "GetLeaderboard", {{"StatisticName", kEfficiency}, {"StartPosition", 0}, {"MaxResultsCount", 100}});
    EXPECT_EQ(fresh["Version"], 1);
    EXPECT_EQ(fresh["NextReset"], TimeFormat::FormatIso(TestServer::kStartMs + 2 * kHourMs));
    EXPECT_EQ(fresh["Leaderboard"].size(), 16u);  // only the bots, seeded into the new competition
    const auto old =
        Board("GetLeaderboard", {{"StatisticName", kEfficiency}, {"StartPosition", 0}, {"Version", 0}});
    EXPECT_EQ(old["Version"], 0);
    EXPECT_EQ(old["Leaderboard"][0]["StatValue"], 500);

    // The finished version stays writable for ten seconds, then closes.
    EXPECT_EQ(Post(1, kEfficiency, 120, 0).status, 200);
    // Now 15 seconds past the reset, so the same kind of write is refused.
    m_server.Clock().Advance(std::chrono::seconds(10));
    EXPECT_EQ(Post(1, kEfficiency, 130, 0).body["error"], "StatisticVersionClosedForWrites");
    // Version 5 has not begun, which is a different error from a version that has closed. Reading
    // a version that has not begun has an error of its own, checked next.
    EXPECT_EQ(Post(1, kEfficiency, 130, 5).body["error"], "StatisticVersionInvalid");
    const Reply future = m_server.Client().Post(
        "/Client/GetLeaderboard", {{"StatisticName", kEfficiency}, {"StartPosition", 0}, {"Version", 9}},
        Ticket(0));
    EXPECT_EQ(future.body["error"], "LeaderboardVersionNotAvailable");

    const auto trophies = Board("GetLeaderboardAroundPlayer", {{"StatisticName", kTrophies}, {"Version", 0}});
    EXPECT_EQ(trophies["Version"], 0);
    const auto& rows = trophies["Leaderboard"];
    // Searched by id because the row's index depends on the trophies of the bots around the
    // player. The ASSERT must come before the iterator is dereferenced.
    const auto own =
        std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row["PlayFabId"] == Id(0); });
    ASSERT_NE(own, rows.end());
    EXPECT_EQ((*own)["StatValue"], 7);

    // A restart keeps counting versions from the same start.
    m_server.Restart();
    EXPECT_EQ(Board("GetLeaderboard", {{"StatisticName", kEfficiency}, {"StartPosition", 0}})["Version"], 1);
}

TEST_F(ServerLeaderboardTest, ResetPeriodIsASetting) {
    // Each inner brace pair list becomes a JSON object and the list of the two becomes an array,
    // so dropping a level of braces would change the shape of the setting.
    m_server.Restart(
        {{"statistics",
          {{{"name", kEfficiency}, {"resetSeconds", 600}}, {{"name", kTrophies}, {"resetSeconds", 0}}}}});
    const auto board = Board("GetLeaderboard", {{"StatisticName", kEfficiency}, {"StartPosition", 0}});
    // The change of period opens a new version on the new period's boundary.
    EXPECT_EQ(board["Version"], 1);
    // 600 seconds are 600'000 ms, counted from the start since the clock has not moved. The hourly
    // version 0 was therefore cut short.
    EXPECT_EQ(board["NextReset"], TimeFormat::FormatIso(TestServer::kStartMs + 600'000));
}

TEST_F(ServerLeaderboardTest, PlayerCountsFollowTheLeaderboards) {
    auto counts = [&] {
        const Reply reply =
            m_server.Client().Post("/Client/ExecuteCloudScript",
                                   {{"FunctionName", "UpdateEfficiencyPlayerCount"},
                                    {"FunctionParameter", {{"Position", 3}, {"LeaderboardVersion", 0}}},
                                    {"GeneratePlayStreamEvent", true}},
                                   Ticket(0));
        EXPECT_EQ(reply.status, 200) << reply.text;
        return reply.body["data"]["FunctionResult"];
    };
    EXPECT_EQ(counts()["PlayerCountEfficiencyLeaderboard"], 19);
    EXPECT_EQ(counts()["PlayerCountTrophyLeaderboard"], 17);
    m_server.Clock().Advance(std::chrono::milliseconds(kHourMs));
    // The function still receives LeaderboardVersion 0, whose board had 19 entries, yet answers
    // 16: it counts the running version. Exactly one hour after the start already belongs to the
    // new period.
    EXPECT_EQ(counts()["PlayerCountEfficiencyLeaderboard"], 16);
    const auto data = m_server.Client().Post("/Client/GetTitleData", {}, Ticket(0)).body["data"]["Data"];
    // The same counts appear in the title data, there as text instead of numbers.
    EXPECT_EQ(data["PlayerCountEfficiencyLeaderboard"], "16");
    EXPECT_EQ(data["PlayerCountTrophyLeaderboard"], "17");

    const Reply unknown = m_server.Client().Post("/Client/ExecuteCloudScript",
                                                 {{"FunctionName", "GrantEverything"}}, Ticket(0));
    EXPECT_EQ(unknown.body["error"], "CloudScriptNotFound");
}

}  // namespace
}  // namespace Caramora::Server::Testing

namespace Caramora::Server::Testing {
namespace {

TEST(ServerBotsTest, BotsComeFromTheContentTableWhenThereIsOne) {
    // Declared before the server, so the folder with the table is removed only after the server is
    // gone.
    TempDir content;
    const auto table = content.Path() / "Bots.json";
    // As the sheet converter writes it: upper-case headers, numbers unquoted or as text.
    std::ofstream(table) << R"([
        {"UID": "BOT_1", "NAME": "Gobstopper", "EFFICIENCY": 321, "TROPHIES": "12", "CON": 5, "T_ID": 2},
        {"UID": "BOT_2", "NAME": "", "EFFICIENCY": 999},
        {"UID": "BOT_3", "NAME": "Humbug", "EFFICIENCY": 7, "TROPHIES": 3}
    ])";
    TestServer server(nlohmann::json{{"botsFile", table.string()}});
    const auto [ticket, id] = server.Client().Login("device");
    const Reply board = server.Client().Post("/Client/GetLeaderboard",
                                             {{"StatisticName", "GLOBAL_TOTAL_EFFICIENCY"},
                                              {"StartPosition", 0},
                                              {"ProfileConstraints", {{"ShowAvatarUrl", true}}}},
                                             ticket);
    const auto& rows = board.body["data"]["Leaderboard"];
    // BOT_2 has an empty name and is left out, although its 999 would have led the list. The
    // logged-in player has posted no score and so has no row either.
    ASSERT_EQ(rows.size(), 2u) << board.text;
    EXPECT_EQ(rows[0]["DisplayName"], "Gobstopper");
    EXPECT_EQ(rows[0]["StatValue"], 321);
    const auto record = nlohmann::json::parse(rows[0]["Profile"]["AvatarUrl"].get<std::string>());
    EXPECT_EQ(record["CON"], 5);
    // TROPHIES was the text "12" in the table and comes out as a number in the bot's record.
    EXPECT_EQ(record["T_NUM"], 12);
    EXPECT_EQ(rows[1]["DisplayName"], "Humbug");
}

}  // namespace
}  // namespace Caramora::Server::Testing
