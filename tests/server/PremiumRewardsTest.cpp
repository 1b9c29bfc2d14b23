// Premium rewards named by what they pay for: paid at the tables' amount, once per player, and only for
// rewards the tables give; plain client grants stay refused.

#include <gtest/gtest.h>

#include "tests/server/TestServer.h"

namespace Caramora::Server::Testing {
namespace {

using nlohmann::json;

class ServerPremiumRewardsTest : public ::testing::Test {
protected:
    static json Config() {
        return {{"allowClientAddVirtualCurrency", false},
                {"questsFile", std::string(CARAMORA_SOURCE_CONTENT_DIR) + "/JsonData/Quests.json"}};
    }
    void SetUp() override { std::tie(m_ticket, m_id) = m_server.Client().Login("collector"); }

    Reply Ask(const json& parameter, const std::string& ticket = "") {
        return m_server.Client().Post(
            "/Client/ExecuteCloudScript",
            {{"FunctionName", "GrantPremiumRewards"}, {"FunctionParameter", parameter}},
            ticket.empty() ? m_ticket : ticket);
    }
    static json Quests(std::initializer_list<const char*> uids) {
        json rewards = json::array();
        for (const char* uid : uids) rewards.push_back({{"Kind", "Quest"}, {"Uid", uid}});
        return {{"Rewards", rewards}};
    }
    int Balance(const std::string& ticket = "") {
        const Reply inventory = m_server.Client().Post("/Client/GetUserInventory", json::object(),
                                                       ticket.empty() ? m_ticket : ticket);
        return inventory.body["data"]["VirtualCurrency"]["HC"].get<int>();
    }

    TestServer m_server{Config()};
    std::string m_ticket;
    std::string m_id;
};

TEST_F(ServerPremiumRewardsTest, AQuestPaysWhatItsTableSaysOncePerPlayer) {
    const Reply first = Ask(Quests({"UID_QUEST_004", "UID_QUEST_006"}));
    ASSERT_EQ(first.status, 200) << first.text;
    const json& result = first.body["data"]["FunctionResult"];
    EXPECT_EQ(result["Granted"][0]["Amount"], 5);
    EXPECT_EQ(result["Granted"][1]["Amount"], 10);
    EXPECT_EQ(result["Balance"], 15);
    EXPECT_EQ(Balance(), 15);

    // Asking again (a lost answer, a replay, a second device) pays nothing more, even after a restart.
    m_server.Restart();
    const Reply again = Ask(Quests({"UID_QUEST_004"}));
    EXPECT_EQ(again.body["data"]["FunctionResult"]["Granted"][0]["Amount"], 0);
    EXPECT_EQ(again.body["data"]["FunctionResult"]["Balance"], 15);

    const auto [other, otherId] = m_server.Client().Login("another-collector");
    EXPECT_EQ(Ask(Quests({"UID_QUEST_004"}), other).body["data"]["FunctionResult"]["Balance"], 5);
    EXPECT_EQ(Balance(), 15);
}

TEST_F(ServerPremiumRewardsTest, RewardsTheTablesDoNotGiveAreRefusedAndPayNothing) {
    const json asked = {{"Rewards",
                         {{{"Kind", "Quest"}, {"Uid", "UID_QUEST_001"}},  // pays money only
                          {{"Kind", "Quest"}, {"Uid", "UID_NO_SUCH_QUEST"}},
                          {{"Kind", "Job"}, {"Uid", "UID_QUEST_004"}},
                          {{"Kind", "Quest"}, {"Uid", "UID_QUEST_004"}}}}};
    const Reply reply = Ask(asked);
    ASSERT_EQ(reply.status, 200) << reply.text;
    const json& result = reply.body["data"]["FunctionResult"];
    EXPECT_EQ(result["Refused"].size(), 3u);
    EXPECT_EQ(result["Refused"][0]["Reason"], "NoSuchReward");
    EXPECT_EQ(result["Granted"].size(), 1u);
    EXPECT_EQ(result["Balance"], 5);
}

TEST_F(ServerPremiumRewardsTest, MalformedRequestsAreRefusedAndPlainGrantsStayOff) {
    json tooMany = json::array();
    for (int i = 0; i < 65; ++i) tooMany.push_back({{"Kind", "Quest"}, {"Uid", "UID_QUEST_004"}});
    const json cases[] = {json::array(),
                          {{"Rewards", "UID_QUEST_004"}},
                          {{"Rewards", tooMany}},
                          {{"Rewards", {{{"Kind", "Quest"}}}}},
                          {{"Rewards", {{{"Kind", 4}, {"Uid", "x"}}}}}};
    for (const json& parameter : cases) {
        const Reply reply = Ask(parameter);
        EXPECT_EQ(reply.body["error"], "InvalidParams") << parameter.dump() << ": " << reply.text;
    }
    EXPECT_EQ(Balance(), 0);
    const Reply plain = m_server.Client().Post("/Client/AddUserVirtualCurrency",
                                               {{"VirtualCurrency", "HC"}, {"Amount", 5}}, m_ticket);
    EXPECT_EQ(plain.body["error"], "APINotEnabledForGameClientAccess");
}

}  // namespace
}  // namespace Caramora::Server::Testing
