#include <gtest/gtest.h>

#include "server/TimeFormat.h"
#include "tests/server/TestServer.h"

namespace Caramora::Server::Testing {
namespace {

class ServerLoginTest : public ::testing::Test {
protected:
    // The ticket is passed on as given, so a test can send an empty one to act as a caller who is
    // not logged in.
    Reply Call(const std::string& name, const nlohmann::json& body, const std::string& ticket) {
        return m_server.Client().Post("/Client/" + name, body, ticket);
    }

    TestServer m_server;
};

TEST_F(ServerLoginTest, LoginCreatesOneAccountPerDevice) {
    // The call and the name of its id field vary together; CreateAccount is set, so an unknown id
    // makes an account instead of failing.
    auto login = [&](const char* call, const char* field, const std::string& id) {
        return m_server.Client().Post(std::string("/Client/") + call,
                                      {{"TitleId", "CARA"}, {field, id}, {"CreateAccount", true}});
    };
    const Reply first = login("LoginWithAndroidDeviceID", "AndroidDeviceId", "device-a");
    const Reply again = login("LoginWithAndroidDeviceID", "AndroidDeviceId", "device-a");
    const Reply other = login("LoginWithAndroidDeviceID", "AndroidDeviceId", "device-b");
    const Reply custom = login("LoginWithCustomID", "CustomId", "device-a");
    ASSERT_EQ(first.status, 200) << first.text;
    EXPECT_TRUE(first.body["data"]["NewlyCreated"]);
    EXPECT_FALSE(again.body["data"]["NewlyCreated"]);
    EXPECT_EQ(first.body["data"]["PlayFabId"], again.body["data"]["PlayFabId"]);
    // Logging in again finds the same account but issues a new ticket.
    EXPECT_NE(first.body["data"]["SessionTicket"], again.body["data"]["SessionTicket"]);
    EXPECT_TRUE(again.body["data"].contains("LastLoginTime"));
    EXPECT_NE(first.body["data"]["PlayFabId"], other.body["data"]["PlayFabId"]);
    // A custom id is another kind of identifier, even with the same text.
    EXPECT_NE(first.body["data"]["PlayFabId"], custom.body["data"]["PlayFabId"]);

    // Without CreateAccount an unknown device is an error, and no account is made for it.
    const Reply refused = m_server.Client().Post("/Client/LoginWithAndroidDeviceID",
                                                 {{"TitleId", "CARA"}, {"AndroidDeviceId", "device-c"}});
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body["error"], "AccountNotFound");
    EXPECT_EQ(refused.body["errorCode"], 1001);
}

TEST_F(ServerLoginTest, ALinkedCustomIdLogsIntoTheAccountUntilItIsRenewedOrClaimed) {
    const auto [ticket, playFabId] = m_server.Client().Login("device-a");
    const auto [otherTicket, otherId] = m_server.Client().Login("device-b");
    auto loginWith = [&](const std::string& code) {
        return m_server.Client().Post("/Client/LoginWithCustomID",
                                      {{"TitleId", "CARA"}, {"CustomId", code}, {"CreateAccount", false}});
    };
    const Reply linked = Call("LinkCustomID", {{"CustomId", "code-one"}}, ticket);
    ASSERT_EQ(linked.status, 200) << linked.text;
    EXPECT_EQ(linked.body["data"], nlohmann::json::object());
    EXPECT_EQ(loginWith("code-one").body["data"]["PlayFabId"], playFabId);
    EXPECT_EQ(Call("GetAccountInfo", nlohmann::json::object(), ticket)
                  .body["data"]["AccountInfo"]["CustomIdInfo"]["CustomId"],
              "code-one");

    // Renewed: the new code logs in, the old one is gone.
    ASSERT_EQ(Call("LinkCustomID", {{"CustomId", "code-two"}}, ticket).status, 200);
    EXPECT_EQ(loginWith("code-two").body["data"]["PlayFabId"], playFabId);
    EXPECT_EQ(loginWith("code-one").body["error"], "AccountNotFound");

    // Another player cannot take it unless it forces the link.
    const Reply claimed = Call("LinkCustomID", {{"CustomId", "code-two"}}, otherTicket);
    EXPECT_EQ(claimed.status, 400);
    EXPECT_EQ(claimed.body["error"], "LinkedIdentifierAlreadyClaimed");
    EXPECT_EQ(claimed.body["errorCode"], 1184);
    EXPECT_EQ(loginWith("code-two").body["data"]["PlayFabId"], playFabId);
    ASSERT_EQ(Call("LinkCustomID", {{"CustomId", "code-two"}, {"ForceLink", true}}, otherTicket).status, 200);
    EXPECT_EQ(loginWith("code-two").body["data"]["PlayFabId"], otherId);

    EXPECT_EQ(Call("LinkCustomID", {{"CustomId", "code-three"}}, "").body["error"], "NotAuthenticated");
    EXPECT_EQ(Call("LinkCustomID", nlohmann::json::object(), ticket).body["error"], "InvalidParams");
}

TEST_F(ServerLoginTest, LoginCanCarryThePlayersInformation) {
    const Reply login = m_server.Client().Post("/Client/LoginWithCustomID",
                                               {{"TitleId", "CARA"},
                                                {"CustomId", "installation-1"},
                                                {"CreateAccount", true},
                                                {"InfoRequestParameters",
                                                 {{"GetUserAccountInfo", true},
                                                  {"GetTitleData", true},
                                                  {"TitleDataKeys", {"PlayerCountTrophyLeaderboard"}},
                                                  {"GetUserVirtualCurrency", true}}}});
    ASSERT_EQ(login.status, 200) << login.text;
    // The payload holds the parts that were asked for. UserInventory was not requested, so the
    // last check expects the field to be absent, not empty.
    const auto& payload = login.body["data"]["InfoResultPayload"];
    EXPECT_EQ(payload["AccountInfo"]["CustomIdInfo"]["CustomId"], "installation-1");
    // The whole object is compared, so a key beyond the requested one would fail. The value is 16
    // because only the default bots are on the trophy board; this new player has no score.
    EXPECT_EQ(payload["TitleData"], nlohmann::json({{"PlayerCountTrophyLeaderboard", "16"}}));
    EXPECT_EQ(payload["UserVirtualCurrency"]["HC"], 0);
    EXPECT_FALSE(payload.contains("UserInventory"));
}

TEST_F(ServerLoginTest, TicketsSurviveARestartAndExpire) {
    const auto [ticket, id] = m_server.Client().Login("device-a");
    m_server.Restart();
    EXPECT_EQ(Call("GetTime", {}, ticket).status, 200);
    // A ticket lives 24 hours to the millisecond, and using it does not lengthen its life.
    m_server.Clock().Advance(std::chrono::hours(24) - std::chrono::milliseconds(1));
    EXPECT_EQ(Call("GetTime", {}, ticket).status, 200);
    m_server.Clock().Advance(std::chrono::milliseconds(1));
    const Reply expired = Call("GetTime", {}, ticket);
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.body["error"], "InvalidSessionTicket");
}

TEST_F(ServerLoginTest, TitleDataAndServerTime) {
    const auto [ticket, id] = m_server.Client().Login("device-a");
    // Query parameters (which some SDKs append) change nothing.
    const Reply time =
        m_server.Client().Post("/Client/GetTime?sdk=UnitySDK-2.0", nlohmann::json::object(), ticket);
    // The time comes from the test clock, which has not been moved, so it can be compared exactly.
    EXPECT_EQ(time.body["data"]["Time"], TimeFormat::FormatIso(TestServer::kStartMs));

    const Reply all = Call("GetTitleData", {}, ticket);
    ASSERT_EQ(all.status, 200) << all.text;
    // Without Keys the call returns the whole title data. Values are text, even numbers and the
    // rank table, which is JSON inside a string.
    const auto& data = all.body["data"]["Data"];
    EXPECT_EQ(data["EFFICIENCY_MAX_HOUR_INTERVALS"], "1");
    // The rank table keeps the order it was written in: best rank first.
    const auto ranks = nlohmann::ordered_json::parse(data["EfficiencyRanks"].get<std::string>());
    // The ordered_json type matters: plain nlohmann::json sorts its keys, so begin() would give
    // the alphabetically first rank whatever order the server sent.
    EXPECT_EQ(ranks.begin().key(), "LEADERBOARD/RANK/LEGEND");
    EXPECT_TRUE(data.contains("TROPHY_MODIFIERS"));
    EXPECT_TRUE(data.contains("PlayerCountEfficiencyLeaderboard"));

    // A key that does not exist is left out of the answer and does not make the call fail.
    const Reply some =
        Call("GetTitleData", {{"Keys", {"NON_SUPPORTED_BUILDS_ANDROID", "NoSuchKey"}}}, ticket);
    EXPECT_EQ(some.body["data"]["Data"], nlohmann::json({{"NON_SUPPORTED_BUILDS_ANDROID", ""}}));
}

TEST_F(ServerLoginTest, AccountInfoCarriesNameAvatarAndBan) {
    const auto [ticket, id] = m_server.Client().Login("device-a");
    // The avatar field carries a JSON record as text. It has to come back character for character,
    // because the check below compares strings, so key order and spacing count.
    const std::string record =
        R"({"NET_RANK":0,"EFF_RANK":3,"NET_VAL":101012345,"EFF_VALUE":87,"CON":4,"T_ID":2,"T_NUM":15,"BAN":0})";
    EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "JollyGuru007"}}, ticket)
                  .body["data"]["DisplayName"],
              "JollyGuru007");
    EXPECT_EQ(Call("UpdateAvatarUrl", {{"ImageUrl", record}}, ticket).status, 200);

    auto info = Call("GetAccountInfo", {}, ticket).body["data"]["AccountInfo"];
    EXPECT_EQ(info["PlayFabId"], id);
    EXPECT_EQ(info["TitleInfo"]["DisplayName"], "JollyGuru007");
    EXPECT_EQ(info["TitleInfo"]["AvatarUrl"], record);
    EXPECT_EQ(info["TitleInfo"]["isBanned"], false);
    EXPECT_EQ(info["AndroidDeviceInfo"]["AndroidDeviceId"], "device-a");
    EXPECT_FALSE(info["TitleInfo"]["TitlePlayerAccount"]["Id"].get<std::string>().empty());

    // The ban comes from the bannedPlayers setting, not from the BAN value in the record, which
    // stays 0. The server is restarted to apply it, and the banned player's ticket still works for
    // reading the account.
    m_server.Restart({{"bannedPlayers", {id}}});
    info = Call("GetAccountInfo", {}, ticket).body["data"]["AccountInfo"];
    EXPECT_EQ(info["TitleInfo"]["isBanned"], true);
    // The ban is not stored with the account: once the list is empty, the same player is no longer
    // banned.
    m_server.Restart({{"bannedPlayers", nlohmann::json::array()}});
    EXPECT_EQ(Call("GetAccountInfo", {}, ticket).body["data"]["AccountInfo"]["TitleInfo"]["isBanned"], false);

    // Another player's account shows the title record but none of the owner's identifiers.
    const auto [otherTicket, otherId] = m_server.Client().Login("device-b");
    // PlayFabId selects whose account to read; the calls above leave it out and get the caller's
    // own.
    const auto seen = Call("GetAccountInfo", {{"PlayFabId", id}}, otherTicket).body["data"]["AccountInfo"];
    EXPECT_EQ(seen["TitleInfo"]["DisplayName"], "JollyGuru007");
    EXPECT_FALSE(seen.contains("AndroidDeviceInfo"));
}

TEST_F(ServerLoginTest, UserAndPublisherDataAreVersionedAndPrivateByDefault) {
    const auto [ticket, id] = m_server.Client().Login("device-a");
    const Reply first =
        Call("UpdateUserData", {{"Data", {{"BuildVersion", "1.0 7 (abc)"}, {"Platform", "Linux"}}}}, ticket);
    ASSERT_EQ(first.status, 200) << first.text;
    // A null value deletes its key, and Permission covers the keys written by this call, so
    // BuildVersion from the first call stays private.
    const Reply second =
        Call("UpdateUserData",
             {{"Data", {{"Platform", nullptr}, {"Shared", "yes"}}}, {"Permission", "Public"}}, ticket);
    // The version goes up once per call, not per key: the second call touches two keys and adds
    // one.
    EXPECT_EQ(second.body["data"]["DataVersion"].get<int>(),
              first.body["data"]["DataVersion"].get<int>() + 1);

    // The owner sees private and public keys alike, with Platform gone after the null.
    const auto data = Call("GetUserData", {}, ticket).body["data"]["Data"];
    EXPECT_EQ(data["BuildVersion"]["Value"], "1.0 7 (abc)");
    EXPECT_FALSE(data.contains("Platform"));
    EXPECT_EQ(data["Shared"]["Permission"], "Public");

    const auto [otherTicket, otherId] = m_server.Client().Login("device-b");
    const auto seen = Call("GetUserData", {{"PlayFabId", id}}, otherTicket).body["data"]["Data"];
    // Of the two keys left, BuildVersion is private and Shared is public, so another player gets
    // just one.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen.contains("Shared"));

    EXPECT_EQ(Call("UpdateUserPublisherData", {{"Data", {{"COMPLETED", "True"}}}}, ticket).status, 200);
    // Publisher data is a store of its own: it does not show up as title user data.
    EXPECT_FALSE(Call("GetUserData", {}, ticket).body["data"]["Data"].contains("COMPLETED"));
}

}  // namespace
}  // namespace Caramora::Server::Testing
