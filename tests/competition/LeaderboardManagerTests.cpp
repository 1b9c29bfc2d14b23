// The leaderboard manager against a scripted backend: answers filtered and numbered, the player's
// position, the one-shot first-answer notice, the next reset, the player counts, and what posting
// sends.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "src/competition/BaaSLeaderboardManager.h"
#include "src/core/GlobalController.h"
#include "src/online/BaaSManager.h"
#include "tests/common/PlayFabAnswers.h"
#include "tests/common/TestRuntime.h"

namespace {

using Caramora::BaaSLeaderboardManager;
using nlohmann::json;
using testing_support::PlayFabOk;

constexpr const char* kBase = "https://backend.test";

// Builds one leaderboard row in the shape the backend returns it. The player's record is JSON text
// stored inside the AvatarUrl string, so the ban flag only shows up after that string is parsed a
// second time. Position counts from zero.
json Row(const std::string& id, int position, int value, bool banned = false) {
    // The raw string stops right after the BAN key, and the ternary adds both the value and the
    // brace that closes the record.
    const std::string record =
        std::string(
            R"({"NET_RANK":0,"EFF_RANK":1,"NET_VAL":0,"EFF_VALUE":1,"CON":4,"T_ID":0,"T_NUM":2,"BAN":)") +
        (banned ? "1}" : "0}");
    return {{"PlayFabId", id},
            {"DisplayName", id + "name"},
            {"Position", position},
            {"StatValue", value},
            {"Profile", {{"AvatarUrl", record}}}};
}

class ScriptedBoards : public ::testing::Test {
protected:
    void SetUp() override {
        Caramora::BackendSettings::OwnServer(kBase).Apply();
        // The request is logged before it is answered, so a test can look up what was sent. The
        // answers are read from the fixture's fields at the moment of the call, which lets a test
        // fill around and top after SetUp, as long as it does so before running frames.
        rt.Http().SetHandler([this](const eng::HttpRequest& request) {
            // Skips the base address and the eight characters of "/Client/", leaving the bare name
            // of the call.
            const std::string call = request.url.substr(std::string(kBase).size() + 8);
            calls.push_back({call, json::parse(request.body)});
            if (call == "LoginWithAndroidDeviceID")
                return PlayFabOk({{"PlayFabId", "ME"}, {"SessionTicket", "T"}});
            if (call == "GetAccountInfo")
                return PlayFabOk(
                    {{"AccountInfo", {{"PlayFabId", "ME"}, {"TitleInfo", {{"DisplayName", "Me"}}}}}});
            if (call == "GetTitleData") return PlayFabOk({{"Data", titleData}});
            if (call == "GetLeaderboardAroundPlayer") return PlayFabOk(around);
            if (call == "GetLeaderboard") return PlayFabOk(top);
            // Calls without a scripted answer, such as the posting ones, succeed with an empty
            // object.
            return PlayFabOk(json::object());
        });
        auto& scene = rt->Scenes().Persistent();
        scene.CreateObject("GlobalController").AddComponent<Caramora::GlobalController>();
        backend = &scene.CreateObject("BaaSManager").AddComponent<Caramora::BaaSManager>();
        boards = &scene.CreateObject("LeaderboardManager").AddComponent<BaaSLeaderboardManager>();
    }
    void TearDown() override { Caramora::BackendSettings::Offline().Apply(); }

    // Searches from the newest call back, and returns nullptr if the call was never made. The
    // pointer refers into calls, so it must not be used after more frames have run: a newly logged
    // call can move the vector's elements.
    const json* Last(const std::string& name) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->first == name) return &it->second;
        return nullptr;
    }

    testing_support::TestRuntime rt;
    std::vector<std::pair<std::string, json>> calls;
    // The counts are texts, as title data values are. 400 gives round percentages, and 0 tests the
    // lower bound of the trophy count.
    json titleData = {{"PlayerCountEfficiencyLeaderboard", "400"}, {"PlayerCountTrophyLeaderboard", "0"}};
    json around = json::object();
    json top = json::object();
    Caramora::BaaSManager* backend = nullptr;
    BaaSLeaderboardManager* boards = nullptr;
};

TEST_F(ScriptedBoards, EfficiencyAnswersAreFilteredAndFindThePlayer) {
    json rows = json::array();
    // Positions run from 100 to 119. Row 3 is banned and row 9 is the player, whose raw position
    // is 109. Dropping the banned row moves the player to 108 counted from zero, which is reported
    // as 109 counted from one.
    for (int i = 0; i < 20; ++i)
        rows.push_back(Row(i == 9 ? "ME" : "B" + std::to_string(i), 100 + i, 500 - i, i == 3));
    around = {{"Leaderboard", rows}, {"Version", 7}, {"NextReset", "2026-06-01T13:00:00Z"}};
    // Seven rows, one of them banned, leave six, so the list must also be cut to its first five:
    // A, C, D, E and F.
    top = {{"Leaderboard",
            json::array({Row("A", 0, 900), Row("X", 1, 800, true), Row("C", 2, 700), Row("D", 3, 600),
                         Row("E", 4, 550), Row("F", 5, 540), Row("G", 6, 530)})},
           {"Version", 7},
           {"NextReset", "2026-06-01T13:00:00Z"}};
    int notices = 0;
    boards->m_OnEfficiencyLeaderboardReturned.Add(
        Orlu::Delegate<>(std::function<void()>([&] { ++notices; })));
    rt.Frames(10);       // log in; the first refresh fetches both boards
    rt.Frames(11, 1.0);  // and the next one, once the account is known
    ASSERT_TRUE(backend->IsClientLoggedIn());
    EXPECT_EQ(notices, 1);  // one-shot: the second answer finds it emptied
    // The banned row above the player is gone, so the player is at 100 + 8.
    EXPECT_EQ(boards->GetPlayerPositionInEfficiencyLeaderboard(), 109);
    ASSERT_EQ(boards->TopEfficiencyEntries().size(), 5u);
    EXPECT_EQ(boards->TopEfficiencyEntries()[1].PlayFabId, "C");
    // F arrived with position 5 and moves up to 4 because X was dropped.
    EXPECT_EQ(boards->TopEfficiencyEntries()[4].Position, 4);
    // The player is far from the top: the around list keeps all its rows.
    EXPECT_EQ(boards->EfficiencyEntriesAroundPlayer().size(), 19u);
    EXPECT_EQ(boards->GetNextEfficiencyResetTime(), eng::DateTime::FromCivil(2026, 6, 1, 13, 0, 0));
    // 10 of 400 players is 2.5 percent.
    EXPECT_FLOAT_EQ(boards->GetPlayerEfficiencyRankAsPercentage(10), 2.5f);
    EXPECT_EQ(boards->GetPlayerCountInTrophyLeaderboard(), 1);  // a published 0 reads as 1
    const json* request = Last("GetLeaderboard");
    ASSERT_NE(request, nullptr);
    EXPECT_EQ((*request)["MaxResultsCount"], 100);
    EXPECT_EQ((*request)["ProfileConstraints"]["ShowAvatarUrl"], true);
}

TEST_F(ScriptedBoards, PostingSendsTheValueThenTheCloudFunctionWithTheLowestPosition) {
    // Position 41 counts from zero, so the cloud function below must receive 42. The version 3
    // given here is the one it must receive too.
    around = {{"Leaderboard", json::array({Row("ME", 41, 10)})}, {"Version", 3}};
    rt.Frames(10);
    // The fraction is cut off rather than rounded: 87.9 is sent as 87, not 88.
    boards->PostLeaderboardEfficiencyValue(87.9);
    rt.Frames(2);
    const json* update = Last("UpdatePlayerStatistics");
    ASSERT_NE(update, nullptr);
    EXPECT_EQ((*update)["Statistics"][0]["StatisticName"], BaaSLeaderboardManager::kEfficiencyStatistic);
    EXPECT_EQ((*update)["Statistics"][0]["Value"], 87);
    // The efficiency update leaves the Version field out, while the trophy update at the end of
    // this test sends it as 0.
    EXPECT_FALSE((*update)["Statistics"][0].contains("Version"));
    const json* cloud = Last("ExecuteCloudScript");
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ((*cloud)["FunctionName"], "UpdateEfficiencyPlayerCount");
    EXPECT_EQ((*cloud)["FunctionParameter"]["Position"], 42);
    EXPECT_EQ((*cloud)["FunctionParameter"]["LeaderboardVersion"], 3);
    boards->PostLeaderboardTropyCount(12);
    rt.Frames(2);
    EXPECT_EQ((*Last("UpdatePlayerStatistics"))["Statistics"][0]["Version"], 0);
}

TEST_F(ScriptedBoards, NothingIsAskedWhileLoggedOut) {
    // SetUp has already chosen the scripted server. Going offline before the first frame means
    // that not even a login may be logged.
    Caramora::BackendSettings::Offline().Apply();
    int answers = 0;
    // The callback must not run at all, not even with empty results.
    boards->RetrieveLeaderboardEfficiencyData([&](const auto*, const auto*) { ++answers; });
    rt.Frames(5);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
