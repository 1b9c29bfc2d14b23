#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <thread>

#include "server/AtomicFile.h"
#include "tests/server/TestServer.h"

namespace Caramora::Server::Testing {
namespace {

const char* const kEfficiency = "GLOBAL_TOTAL_EFFICIENCY";

// An HTTPS client of the admin listener, sending whatever headers a case needs.
class AdminClient {
public:
    AdminClient(const std::string& baseUrl, const std::filesystem::path& caFile)
        : m_client(baseUrl), m_caFile(caFile.string()) {
        m_client.set_ca_cert_path(m_caFile.c_str());
        m_client.enable_server_certificate_verification(true);
        m_client.set_connection_timeout(10);
        m_client.set_read_timeout(10);
    }

    Reply Post(const std::string& call, const nlohmann::json& body, const httplib::Headers& headers) {
        return ToReply(m_client.Post(("/Admin/" + call).c_str(), headers, body.dump(), "application/json"));
    }

private:
    httplib::Client m_client;
    std::string m_caFile;
};

class AdminApiTest : public ::testing::Test {
protected:
    explicit AdminApiTest(const nlohmann::json& config = nlohmann::json::object())
        : m_server(config, true),
          m_key(AtomicFile::Read(m_server.DataDir() / "keys" / "title-secret-key")),
          m_admin(std::make_unique<AdminClient>(m_server.Backend().AdminBaseUrl(),
                                                m_server.Backend().CertificatePath())) {}

    // A call with the title's key; every answer is checked for the key before it is handed on.
    Reply Admin(const std::string& call, const nlohmann::json& body, httplib::Headers headers = {}) {
        headers.emplace("X-SecretKey", m_key);
        return Checked(m_admin->Post(call, body, headers));
    }

    Reply Checked(Reply reply) {
        EXPECT_EQ(reply.text.find(m_key), std::string::npos) << "the key was answered";
        return reply;
    }

    Reply Login(const std::string& device) {
        return m_server.Client().Post(
            "/Client/LoginWithAndroidDeviceID",
            {{"TitleId", "CARA"}, {"AndroidDeviceId", device}, {"CreateAccount", true}});
    }

    void Rename(const std::string& ticket, const std::string& name) {
        ASSERT_EQ(m_server.Client()
                      .Post("/Client/UpdateUserTitleDisplayName", {{"DisplayName", name}}, ticket)
                      .status,
                  200);
    }

    nlohmann::json AuditLog() {
        const Reply reply = Admin("GetAuditLog", nlohmann::json::object());
        EXPECT_EQ(reply.status, 200) << reply.text;
        return reply.body["data"]["Records"];
    }

    TestServer m_server;
    std::string m_key;
    std::unique_ptr<AdminClient> m_admin;
};

TEST_F(AdminApiTest, KeyIsMadeForTheOwnerAlone) {
    struct stat info {};
    ASSERT_EQ(::stat((m_server.DataDir() / "keys" / "title-secret-key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
    EXPECT_GE(m_key.size(), 32u);
}

TEST_F(AdminApiTest, CallsWithoutTheRightKeyOrFromAnotherSiteAreRefused) {
    std::string nearMiss = m_key;
    nearMiss.back() = nearMiss.back() == 'A' ? 'B' : 'A';
    const struct {
        const char* name;
        httplib::Headers headers;
        int status;
        const char* error;
    } cases[] = {
        {"no key", {}, 401, "NotAuthenticated"},
        {"wrong key", {{"X-SecretKey", "not-the-key"}}, 401, "NotAuthenticated"},
        {"one character off", {{"X-SecretKey", nearMiss}}, 401, "NotAuthenticated"},
        {"the key twice", {{"X-SecretKey", m_key + m_key}}, 401, "NotAuthenticated"},
        {"a player's ticket", {{"X-Authorization", "ABC-DEF"}}, 401, "NotAuthenticated"},
        {"another site's page",
         {{"X-SecretKey", m_key}, {"Origin", "https://evil.example"}},
         403,
         "NotAuthorized"},
        {"a cross-site fetch",
         {{"X-SecretKey", m_key}, {"Sec-Fetch-Site", "cross-site"}},
         403,
         "NotAuthorized"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Reply reply =
            Checked(m_admin->Post("SetTitleData", {{"Key", "Motd"}, {"Value", "pwned"}}, c.headers));
        EXPECT_EQ(reply.status, c.status) << reply.text;
        EXPECT_EQ(reply.body["error"], c.error);
    }
    // The client port has no operator's calls at all, key or not.
    const auto [ticket, id] = m_server.Client().Login("player");
    httplib::Client client(m_server.Backend().BaseUrl());
    client.set_ca_cert_path(m_server.Backend().CertificatePath().c_str());
    const auto onClientPort = client.Post("/Admin/SetTitleData", {{"X-SecretKey", m_key}},
                                          R"({"Key":"Motd","Value":"pwned"})", "application/json");
    ASSERT_TRUE(onClientPort);
    EXPECT_EQ(onClientPort->status, 404);
    const Reply data = m_server.Client().Post("/Client/GetTitleData", {{"Keys", {"Motd"}}}, ticket);
    EXPECT_EQ(data.body["data"]["Data"], nlohmann::json::object());
    EXPECT_TRUE(AuditLog().empty());
}

TEST_F(AdminApiTest, SameOriginConsoleIsServed) {
    const std::string origin = m_server.Backend().AdminBaseUrl();
    const Reply reply = Admin("GetTitleData", nlohmann::json::object(), {{"Origin", origin}});
    EXPECT_EQ(reply.status, 200) << reply.text;
}

TEST_F(AdminApiTest, ConsoleIsServedOnTheAdminListenerOnly) {
    for (const auto& [base, status] :
         {std::pair{m_server.Backend().AdminBaseUrl(), 200}, std::pair{m_server.Backend().BaseUrl(), 404}}) {
        httplib::Client client(base);
        client.set_ca_cert_path(m_server.Backend().CertificatePath().c_str());
        for (const char* path : {"/admin/", "/admin/console.js"}) {
            const auto reply = client.Get(path);
            ASSERT_TRUE(reply) << path;
            EXPECT_EQ(reply->status, status) << base << path;
            if (status != 200) continue;
            EXPECT_NE(reply->get_header_value("Content-Security-Policy").find("frame-ancestors 'none'"),
                      std::string::npos);
            EXPECT_EQ(reply->body.find(m_key), std::string::npos);
        }
    }
}

TEST_F(AdminApiTest, FindsPlayersByIdNameCustomIdAndDevice) {
    const auto [ticket, id] = m_server.Client().Login("device-1");
    Rename(ticket, "Toffee Baron");
    ASSERT_EQ(m_server.Client().Post("/Client/LinkCustomID", {{"CustomId", "recovery-42"}}, ticket).status,
              200);
    const nlohmann::json lookups[] = {{{"PlayFabId", id}},
                                      {{"TitleDisplayName", "Toffee Baron"}},
                                      {{"CustomId", "recovery-42"}},
                                      {{"AndroidDeviceId", "device-1"}}};
    for (const auto& lookup : lookups) {
        SCOPED_TRACE(lookup.dump());
        const Reply reply = Admin("GetUserAccountInfo", lookup);
        ASSERT_EQ(reply.status, 200) << reply.text;
        const auto& info = reply.body["data"]["UserInfo"];
        EXPECT_EQ(info["PlayFabId"], id);
        EXPECT_EQ(info["TitleInfo"]["DisplayName"], "Toffee Baron");
        EXPECT_EQ(info["TitleInfo"]["isBanned"], false);
        EXPECT_EQ(info["CustomIdInfo"]["CustomId"], "recovery-42");
        EXPECT_EQ(info["AndroidDeviceInfo"]["AndroidDeviceId"], "device-1");
    }
    for (const nlohmann::json& missing : {nlohmann::json{{"TitleDisplayName", "toffee baron"}},
                                          nlohmann::json{{"PlayFabId", "0000000000000000"}}}) {
        const Reply reply = Admin("GetUserAccountInfo", missing);
        EXPECT_EQ(reply.status, 400);
        EXPECT_EQ(reply.body["error"], "AccountNotFound");
    }
    EXPECT_EQ(Admin("GetUserAccountInfo", nlohmann::json::object()).body["error"], "InvalidParams");
}

TEST_F(AdminApiTest, BanRefusesLoginHidesTheRowAndUnbanLetsThePlayerBack) {
    const auto [honestTicket, honestId] = m_server.Client().Login("honest");
    const auto [cheatTicket, cheatId] = m_server.Client().Login("cheat");
    Rename(cheatTicket, "Sugar Rush");
    for (const auto& [ticket, value] : {std::pair{honestTicket, 100}, std::pair{cheatTicket, 99'999}})
        ASSERT_EQ(m_server.Client()
                      .Post("/Client/UpdatePlayerStatistics",
                            {{"Statistics", {{{"StatisticName", kEfficiency}, {"Value", value}}}}}, ticket)
                      .status,
                  200);
    const auto cheatRow = [&, honest = honestTicket, cheat = cheatId] {
        const Reply board = m_server.Client().Post(
            "/Client/GetLeaderboard",
            {{"StatisticName", kEfficiency},
             {"StartPosition", 0},
             {"MaxResultsCount", 100},
             {"ProfileConstraints", {{"ShowDisplayName", true}, {"ShowAvatarUrl", true}}}},
            honest);
        for (const auto& row : board.body["data"]["Leaderboard"])
            if (row["PlayFabId"] == cheat) return row;
        return nlohmann::json();
    };
    // The game drops every row whose avatar record says "BAN": 1.
    const auto hidden = [&] {
        const auto avatar = cheatRow()["Profile"].value("AvatarUrl", std::string());
        const auto record = nlohmann::json::parse(avatar, nullptr, false);
        return record.is_object() && record.value("BAN", 0) == 1;
    };
    EXPECT_FALSE(hidden());

    const Reply ban = Admin(
        "BanUsers", {{"Bans", {{{"PlayFabId", cheatId}, {"Reason", "Cheating"}, {"DurationInHours", 48}}}}});
    ASSERT_EQ(ban.status, 200) << ban.text;
    EXPECT_EQ(ban.body["data"]["BanData"][0]["PlayFabId"], cheatId);
    EXPECT_EQ(ban.body["data"]["BanData"][0]["Expires"], "2027-01-17T08:00:00.000Z");

    const Reply refused = Login("cheat");
    EXPECT_EQ(refused.status, 403) << refused.text;
    EXPECT_EQ(refused.body["error"], "AccountBanned");
    EXPECT_EQ(refused.body["errorCode"], 1002);
    EXPECT_EQ(refused.body["errorDetails"]["Cheating"][0], "2027-01-17T08:00:00.000Z");
    EXPECT_EQ(
        m_server.Client().Post("/Client/GetAccountInfo", nlohmann::json::object(), cheatTicket).body["error"],
        "InvalidSessionTicket");
    EXPECT_TRUE(hidden());
    EXPECT_EQ(Login("honest").status, 200);
    EXPECT_EQ(Admin("GetUserAccountInfo", {{"PlayFabId", cheatId}})
                  .body["data"]["UserInfo"]["TitleInfo"]["isBanned"],
              true);

    // A restart keeps the ban, though the settings' list (which it is not on) is applied afresh.
    m_server.Restart();
    m_admin = std::make_unique<AdminClient>(m_server.Backend().AdminBaseUrl(),
                                            m_server.Backend().CertificatePath());
    EXPECT_EQ(Login("cheat").body["error"], "AccountBanned");

    const Reply revoke = Admin("RevokeAllBansForUser", {{"PlayFabId", cheatId}});
    ASSERT_EQ(revoke.status, 200) << revoke.text;
    EXPECT_EQ(revoke.body["data"]["BanData"][0]["Active"], false);
    EXPECT_EQ(Login("cheat").status, 200);
    EXPECT_FALSE(hidden());
}

TEST_F(AdminApiTest, BanEndsWhenItRunsOut) {
    const auto [ticket, id] = m_server.Client().Login("briefly");
    ASSERT_EQ(Admin("BanUsers", {{"Bans", {{{"PlayFabId", id}, {"Reason", "Spam"}, {"DurationInHours", 1}}}}})
                  .status,
              200);
    EXPECT_EQ(Login("briefly").body["error"], "AccountBanned");
    m_server.Clock().Advance(std::chrono::hours(1));
    EXPECT_EQ(Login("briefly").status, 200);
    // The maintenance clears the flag the boards and the account show.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool cleared = false;
    while (!cleared && std::chrono::steady_clock::now() < deadline) {
        cleared = !Admin("GetUserAccountInfo", {{"PlayFabId", id}})
                       .body["data"]["UserInfo"]["TitleInfo"]["isBanned"];
        if (!cleared) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(cleared);
}

TEST_F(AdminApiTest, TitleDataSetByTheOperatorReachesTheGame) {
    const auto [ticket, id] = m_server.Client().Login("reader");
    const auto clientValue = [&, t = ticket](const char* key) {
        return m_server.Client()
            .Post("/Client/GetTitleData", {{"Keys", {key}}}, t)
            .body["data"]["Data"]
            .value(key, std::string("<none>"));
    };
    ASSERT_EQ(Admin("SetTitleData", {{"Key", "EfficiencyWindowHours"}, {"Value", "6"}}).status, 200);
    EXPECT_EQ(clientValue("EfficiencyWindowHours"), "6");
    // The next login's payload reads the same.
    const Reply login = m_server.Client().Post("/Client/LoginWithAndroidDeviceID",
                                               {{"TitleId", "CARA"},
                                                {"AndroidDeviceId", "reader"},
                                                {"InfoRequestParameters", {{"GetTitleData", true}}}});
    EXPECT_EQ(login.body["data"]["InfoResultPayload"]["TitleData"]["EfficiencyWindowHours"], "6");
    EXPECT_EQ(Admin("GetTitleData", {{"Keys", {"EfficiencyWindowHours"}}})
                  .body["data"]["Data"]["EfficiencyWindowHours"],
              "6");
    // No value removes the key.
    ASSERT_EQ(Admin("SetTitleData", {{"Key", "EfficiencyWindowHours"}}).status, 200);
    EXPECT_EQ(clientValue("EfficiencyWindowHours"), "<none>");
    EXPECT_EQ(Admin("SetTitleData", {{"Key", ""}, {"Value", "x"}}).body["error"], "InvalidParams");
    EXPECT_EQ(Admin("SetTitleData", {{"Key", "X"}, {"Value", 5}}).body["error"], "InvalidParams");
}

TEST_F(AdminApiTest, EveryChangeIsAudited) {
    const auto [ticket, id] = m_server.Client().Login("audited");
    ASSERT_EQ(Admin("SetTitleData", {{"Key", "Motd"}, {"Value", "hello"}}).status, 200);
    ASSERT_EQ(Admin("SetTitleData", {{"Key", "Motd"}, {"Value", "bye"}}).status, 200);
    ASSERT_EQ(Admin("BanUsers", {{"Bans", {{{"PlayFabId", id}, {"Reason", "Bots"}}}}}).status, 200);
    ASSERT_EQ(Admin("RevokeAllBansForUser", {{"PlayFabId", id}}).status, 200);
    ASSERT_EQ(Admin("GetUserAccountInfo", {{"PlayFabId", id}}).status, 200);  // reads are not changes
    const nlohmann::json records = AuditLog();
    ASSERT_EQ(records.size(), 4u) << records.dump();
    const struct {
        const char* action;
        std::string target;
        nlohmann::json before;
        nlohmann::json after;
    } expected[] = {
        {"RevokeAllBansForUser", id, nullptr, {{"isBanned", false}}},
        {"BanUser", id, {{"isBanned", false}}, nullptr},
        {"SetTitleData", "Motd", {{"Value", "hello"}}, {{"Value", "bye"}}},
        {"SetTitleData", "Motd", {{"Value", nullptr}}, {{"Value", "hello"}}},
    };
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& record = records[i];
        EXPECT_EQ(record["Action"], expected[i].action);
        EXPECT_EQ(record["Target"], expected[i].target);
        EXPECT_EQ(record["Who"].get<std::string>().rfind("key-", 0), 0u);
        EXPECT_EQ(record["Time"], "2027-01-15T08:00:00.000Z");
        if (!expected[i].before.is_null()) {
            EXPECT_EQ(record["Before"], expected[i].before);
        }
        if (!expected[i].after.is_null()) {
            EXPECT_EQ(record["After"], expected[i].after);
        }
    }
    EXPECT_EQ(records[1]["After"]["Reason"], "Bots");
    EXPECT_EQ(records[0]["Before"]["Bans"][0]["Reason"], "Bots");
    const Reply older = Admin("GetAuditLog", {{"Count", 1}, {"BeforeId", records[1]["Id"]}});
    ASSERT_EQ(older.body["data"]["Records"].size(), 1u);
    EXPECT_EQ(older.body["data"]["Records"][0]["Id"], records[2]["Id"]);
}

class AdminRateTest : public AdminApiTest {
protected:
    AdminRateTest() : AdminApiTest({{"adminRateLimit", {{"requestsPerMinute", 1}, {"burst", 3}}}}) {}
};

TEST_F(AdminRateTest, GuessesAreThrottledLikeCalls) {
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Checked(m_admin->Post("GetTitleData", {}, {{"X-SecretKey", "guess"}})).status, 401);
    const Reply throttled = Admin("GetTitleData", nlohmann::json::object());
    EXPECT_EQ(throttled.status, 429);
    EXPECT_FALSE(throttled.retryAfter.empty());
}

TEST(AdminKeyTest, NeverLoggedNorAnswered) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    std::string key;
    {
        TestServer server(nlohmann::json::object(), true);
        key = AtomicFile::Read(server.DataDir() / "keys" / "title-secret-key");
        AdminClient admin(server.Backend().AdminBaseUrl(), server.Backend().CertificatePath());
        const httplib::Headers withKey = {{"X-SecretKey", key}};
        for (const char* call : {"GetTitleData", "NoSuchCall", "GetUserAccountInfo", "BanUsers"}) {
            const Reply reply = admin.Post(call, {{"PlayFabId", key}}, withKey);
            EXPECT_EQ(reply.text.find(key), std::string::npos) << call;
        }
        EXPECT_EQ(admin.Post("GetTitleData", {}, {{"X-SecretKey", key.substr(1)}}).text.find(key.substr(1)),
                  std::string::npos);
    }
    const std::string logged =
        testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(logged.find(key), std::string::npos);
    EXPECT_EQ(logged.find(key.substr(0, 16)), std::string::npos);
}

}  // namespace
}  // namespace Caramora::Server::Testing
