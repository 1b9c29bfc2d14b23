#include <gtest/gtest.h>

#include <filesystem>

#include "tests/server/TestServer.h"

namespace Caramora::Server::Testing {
namespace {

// Whose ticket goes with a request. TicketOf turns this into the ticket text, because the real
// tickets exist only after SetUp has logged the players in.
enum class Caller { kNobody, kForgedTicket, kOwner, kOtherPlayer };

// One bad request and its expected answer. The rows fill the members by position, so their order
// matters, and a new member belongs at the end with a default value.
struct BadInput {
    const char* label;
    const char* path;
    std::string body;
    Caller caller;
    int status;
    const char* error;
    // Last and defaulted, so only the upload rows need to name a content type.
    std::string contentType = "application/json";
};

// Builds a form with a single file. The boundary XyZ has to match the one in the content type sent
// with it, and the file name goes in unescaped so that dots, slashes and backslashes reach the
// server as written.
std::string Multipart(const std::string& fileName, const std::string& content) {
    return "--XyZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + fileName +
           "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + content + "\r\n--XyZ--\r\n";
}

// A player with data in every store, whose state is read back whole after each bad request.
class ServerBadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::tie(m_owner, m_ownerId) = m_server.Client().Login("owner");
        std::tie(m_other, std::ignore) = m_server.Client().Login("other");
        Call("UpdateUserTitleDisplayName", {{"DisplayName", "OwnerName"}}, m_owner);
        Call("UpdateUserData", {{"Data", {{"Key", "Value"}}}}, m_owner);
        Call("UpdatePlayerStatistics",
             {{"Statistics", {{{"StatisticName", "GLOBAL_TOTAL_EFFICIENCY"}, {"Value", 99}}}}}, m_owner);
        Call("AddUserVirtualCurrency", {{"VirtualCurrency", "HC"}, {"Amount", 300}}, m_owner);
        m_order = Call("StartPurchase",
                       {{"StoreId", "MobileStore"}, {"Items", {{{"ItemId", "UID_LAVA"}, {"Quantity", 1}}}}},
                       m_owner)
                      .body["data"]["OrderId"];
    }

    Reply Call(const std::string& name, const nlohmann::json& body, const std::string& ticket) {
        return m_server.Client().Post("/Client/" + name, body, ticket);
    }

    // Gathers what the owner can see into one JSON value, so that a single comparison covers
    // account, user data, inventory, leaderboard and uploads.
    nlohmann::json Snapshot() {
        nlohmann::json state;
        state["account"] = Call("GetAccountInfo", {}, m_owner).body["data"]["AccountInfo"]["TitleInfo"];
        // A login time is not data that a bad request could damage, so it is left out of the
        // comparison.
        state["account"].erase("LastLogin");
        state["data"] = Call("GetUserData", {}, m_owner).body["data"];
        state["inventory"] = Call("GetUserInventory", {}, m_owner).body["data"];
        state["board"] = Call("GetLeaderboard",
                              {{"StatisticName", "GLOBAL_TOTAL_EFFICIENCY"},
                               {"StartPosition", 0},
                               {"MaxResultsCount", 100}},
                              m_owner)
                             .body["data"];
        // Counts the entries in the upload directory. A directory_iterator throws on a missing
        // directory, so one that does not exist yet counts as 0.
        state["uploads"] =
            std::filesystem::exists(m_server.DataDir() / "uploads")
                ? std::distance(std::filesystem::directory_iterator(m_server.DataDir() / "uploads"),
                                std::filesystem::directory_iterator())
                : 0;
        return state;
    }

    std::string TicketOf(Caller caller) const {
        switch (caller) {
            case Caller::kNobody:
                return "";
            case Caller::kForgedTicket:
                // Starts with the owner's real id, so a server that went by the id alone would
                // accept it; the refusal shows that the remainder is checked too.
                return m_ownerId + "-0123456789ABCDEF0123456789ABCDEF";
            case Caller::kOwner:
                return m_owner;
            case Caller::kOtherPlayer:
                return m_other;
        }
        // Reached only by a value outside the four enumerators, which is then treated like a
        // caller without a ticket.
        return "";
    }

    TestServer m_server;
    std::string m_owner, m_ownerId, m_other, m_order;
};

TEST_F(ServerBadInputTest, BadRequestsGetPlayFabErrorsAndChangeNothing) {
    // 307,200 characters of padding in a field beside the data. The stored value itself is one
    // character long, so it is the size of the whole body that gets refused.
    const std::string huge(300 * 1024, 'x');
    // Each row aims at one rule, and the expected error name tells which rule refused it. Several
    // step just over a limit: eleven keys, a value of 10,001 characters, a page of 101 entries,
    // and 4294967296, which is 2 to the power of 32 and does not fit in 32 bits.
    const std::vector<BadInput> cases = {
        {"no ticket", "/Client/UpdateUserData", R"({"Data":{"Key":"Changed"}})", Caller::kNobody, 401,
         "NotAuthenticated"},
        {"forged ticket", "/Client/UpdateUserData", R"({"Data":{"Key":"Changed"}})", Caller::kForgedTicket,
         401, "InvalidSessionTicket"},
        {"another player's order", "/Client/PayForPurchase",
         R"({"OrderId":")" + m_order + R"(","Currency":"HC","ProviderName":"TitleVirtualCurrency"})",
         Caller::kOtherPlayer, 400, "PurchaseDoesNotExist"},
        {"malformed JSON", "/Client/UpdateUserData", R"({"Data":{"Key":)", Caller::kOwner, 400,
         "InvalidParams"},
        {"body not an object", "/Client/UpdateUserData", R"(["Data"])", Caller::kOwner, 400, "InvalidParams"},
        {"statistic value as text", "/Client/UpdatePlayerStatistics",
         R"({"Statistics":[{"StatisticName":"GLOBAL_TOTAL_EFFICIENCY","Value":"1000"}]})", Caller::kOwner,
         400, "InvalidParams"},
        {"statistic beyond 32 bits", "/Client/UpdatePlayerStatistics",
         R"({"Statistics":[{"StatisticName":"GLOBAL_TOTAL_EFFICIENCY","Value":4294967296}]})", Caller::kOwner,
         400, "InvalidParams"},
        {"statistics not a list", "/Client/UpdatePlayerStatistics", R"({"Statistics":{"a":1}})",
         Caller::kOwner, 400, "InvalidParams"},
        {"the same statistic twice", "/Client/UpdatePlayerStatistics",
         R"({"Statistics":[{"StatisticName":"GLOBAL_TOTAL_EFFICIENCY","Value":1},{"StatisticName":"GLOBAL_TOTAL_EFFICIENCY","Value":2}]})",
         Caller::kOwner, 400, "DuplicateStatisticName"},
        {"user data value as number", "/Client/UpdateUserData", R"({"Data":{"Key":5}})", Caller::kOwner, 400,
         "InvalidParams"},
        {"too many keys", "/Client/UpdateUserData",
         R"({"Data":{"a":"1","b":"1","c":"1","d":"1","e":"1","f":"1","g":"1","h":"1","i":"1","j":"1","k":"1"}})",
         Caller::kOwner, 400, "TooManyKeys"},
        {"oversized value", "/Client/UpdateUserData",
         R"({"Data":{"Key":")" + std::string(10'001, 'v') + R"("}})", Caller::kOwner, 400,
         "DataLengthExceeded"},
        {"oversized body", "/Client/UpdateUserData", R"({"Data":{"Key":"x"},"Pad":")" + huge + R"("})",
         Caller::kOwner, 400, "DataLengthExceeded"},
        {"display name too short", "/Client/UpdateUserTitleDisplayName", R"({"DisplayName":"ab"})",
         Caller::kOwner, 400, "InvalidParams"},
        // Names that show as another player's or turn the leaderboard's text around.
        {"right-to-left override in a name", "/Client/UpdateUserTitleDisplayName",
         "{\"DisplayName\":\"Owner\u202EemaN\"}", Caller::kOwner, 400, "InvalidParams"},
        {"zero-width space in a name", "/Client/UpdateUserTitleDisplayName",
         "{\"DisplayName\":\"Owner\u200BName\"}", Caller::kOwner, 400, "InvalidParams"},
        {"bidirectional isolate in a name", "/Client/UpdateUserTitleDisplayName",
         "{\"DisplayName\":\"\u2067OwnerName\"}", Caller::kOwner, 400, "InvalidParams"},
        {"byte order mark in a name", "/Client/UpdateUserTitleDisplayName",
         "{\"DisplayName\":\"Owner\uFEFF\"}", Caller::kOwner, 400, "InvalidParams"},
        {"leaderboard page too large", "/Client/GetLeaderboard",
         R"({"StatisticName":"GLOBAL_TOTAL_EFFICIENCY","StartPosition":0,"MaxResultsCount":101})",
         Caller::kOwner, 400, "InvalidParams"},
        {"profile fields clients may not see", "/Client/GetLeaderboard",
         R"({"StatisticName":"GLOBAL_TOTAL_EFFICIENCY","StartPosition":0,"ProfileConstraints":{"ShowLocations":true}})",
         Caller::kOwner, 400, "RequestViewConstraintParamsNotAllowed"},
        {"unknown call", "/Client/DeleteEverything", "{}", Caller::kOwner, 404, "NotFound"},
        {"path in an upload name", "/cr_sv_upload.php", Multipart("../../escape.bin", "x"), Caller::kNobody,
         400, "InvalidParams", "multipart/form-data; boundary=XyZ"},
        {"hidden upload name", "/cr_sv_upload.php", Multipart(".bashrc", "x"), Caller::kNobody, 400,
         "InvalidParams", "multipart/form-data; boundary=XyZ"},
        {"upload name with a drive path", "/cr_sv_upload.php", Multipart("C:\\save.bin", "x"),
         Caller::kNobody, 400, "InvalidParams", "multipart/form-data; boundary=XyZ"},
    };
    // Taken once before the whole table and compared once after it. A change therefore shows up at
    // the end without naming the row that made it; running fewer rows narrows it down.
    const nlohmann::json before = Snapshot();
    for (const auto& c : cases) {
        const Reply reply = m_server.Client().PostRaw(c.path, c.body, c.contentType, TicketOf(c.caller));
        EXPECT_EQ(reply.status, c.status) << c.label << ": " << reply.text;
        // The defaults of value() turn a missing field into a failed comparison with the row's
        // label, instead of an exception that would end the loop.
        EXPECT_EQ(reply.body.value("error", ""), c.error) << c.label;
        // The body repeats the HTTP status in its code field, and the two must agree.
        EXPECT_EQ(reply.body.value("code", 0), c.status) << c.label;
        EXPECT_TRUE(reply.body.contains("errorCode") && reply.body.contains("errorMessage")) << c.label;
    }
    EXPECT_EQ(Snapshot(), before);
    // From the uploads directory, two steps up lead out of the data directory into its parent, so
    // that is where the file from the path row would have landed.
    EXPECT_FALSE(std::filesystem::exists(m_server.DataDir().parent_path() / "escape.bin"));
}

// Each limit is the largest request served, not the smallest refused: the table above holds the step past it.
TEST_F(ServerBadInputTest, RequestsAtEachLimitAreServed) {
    nlohmann::json tenKeys = nlohmann::json::object();
    for (char key = 'a'; key < 'a' + 10; ++key) tenKeys[std::string(1, key)] = "1";
    const struct {
        const char* label;
        const char* call;
        nlohmann::json body;
    } cases[] = {
        {"ten keys", "UpdateUserData", {{"Data", tenKeys}}},
        {"a value of 10,000 bytes", "UpdateUserData", {{"Data", {{"Key", std::string(10'000, 'v')}}}}},
        {"a page of 100",
         "GetLeaderboard",
         {{"StatisticName", "GLOBAL_TOTAL_EFFICIENCY"}, {"StartPosition", 0}, {"MaxResultsCount", 100}}},
        {"a name of 3 characters", "UpdateUserTitleDisplayName", {{"DisplayName", "Abc"}}},
        {"a name of 25 characters", "UpdateUserTitleDisplayName", {{"DisplayName", std::string(25, 'n')}}},
        {"an avatar record of 2,048 bytes", "UpdateAvatarUrl", {{"ImageUrl", std::string(2'048, 'u')}}},
    };
    for (const auto& c : cases) {
        const Reply reply = Call(c.call, c.body, m_owner);
        EXPECT_EQ(reply.status, 200) << c.label << ": " << reply.text;
    }
    EXPECT_EQ(Call("UpdateAvatarUrl", {{"ImageUrl", std::string(2'049, 'u')}}, m_owner).status, 400);
}

TEST_F(ServerBadInputTest, SqlMetacharactersAreStoredAsPlainText) {
    // The quote would end a quoted SQL literal if the name were pasted into a statement, and the
    // rest would then be read as a condition.
    const std::string name = "x' OR '1'='1";
    const std::string key = "k'); DROP TABLE accounts;--";
    // The other player sends these texts, which leaves the owner's records as the control for the
    // checks further down.
    ASSERT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", name}}, m_other).status, 200);
    ASSERT_EQ(Call("UpdateUserData", {{"Data", {{key, "\"; DELETE FROM user_data; --"}}}}, m_other).status,
              200);
    const nlohmann::json update = {{"StatisticName", "S'; DROP TABLE statistics;--"}, {"Value", 3}};
    ASSERT_EQ(Call("UpdatePlayerStatistics", {{"Statistics", {update}}}, m_other).status, 200);

    const auto info = Call("GetAccountInfo", {}, m_other).body["data"]["AccountInfo"]["TitleInfo"];
    EXPECT_EQ(info["DisplayName"], name);
    const auto data = Call("GetUserData", {}, m_other).body["data"]["Data"];
    // Must stop the test on failure: the JSON object is const, and indexing a const object with a
    // missing key is undefined.
    ASSERT_TRUE(data.contains(key)) << data.dump();
    EXPECT_EQ(data[key]["Value"], "\"; DELETE FROM user_data; --");
    // The owner's records are untouched and every table still answers.
    EXPECT_EQ(Call("GetAccountInfo", {}, m_owner).body["data"]["AccountInfo"]["TitleInfo"]["DisplayName"],
              "OwnerName");
    EXPECT_EQ(Call("GetUserData", {}, m_owner).body["data"]["Data"]["Key"]["Value"], "Value");
    // Looks the statistic up by the same awkward name, so the text has to survive as a search
    // value and not only as a stored one. The owner asks, while the entry belongs to the other
    // player.
    const auto board = Call(
        "GetLeaderboard", {{"StatisticName", "S'; DROP TABLE statistics;--"}, {"StartPosition", 0}}, m_owner);
    // Stops here on failure, because the next line reaches into the first leaderboard entry.
    ASSERT_EQ(board.status, 200) << board.text;
    EXPECT_EQ(board.body["data"]["Leaderboard"][0]["StatValue"], 3);
}

TEST_F(ServerBadInputTest, EachPlayerIsThrottledOnItsOwn) {
    m_server.Restart({{"rateLimit", {{"requestsPerMinute", 60}, {"burst", 3}}},
                      {"formRateLimit", {{"requestsPerMinute", 1}, {"burst", 1}}}});
    const std::string upload = Multipart("cr_sv_a.bin", "x");
    const std::string form = "multipart/form-data; boundary=XyZ";
    EXPECT_EQ(m_server.Client().PostRaw("/cr_sv_upload.php", upload, form).status, 200);
    const Reply form429 = m_server.Client().PostRaw("/cr_sv_upload.php", upload, form);
    EXPECT_EQ(form429.body["error"], "APIClientRequestRateLimitExceeded");
    EXPECT_EQ(form429.retryAfter, "60");  // one report a minute

    for (int i = 0; i < 3; ++i) EXPECT_EQ(Call("GetTime", {}, m_owner).status, 200);
    const Reply throttled = Call("GetTime", {}, m_owner);
    EXPECT_EQ(throttled.status, 429);
    EXPECT_EQ(throttled.body["error"], "APIClientRequestRateLimitExceeded");
    EXPECT_EQ(throttled.body["errorCode"], 1199);
    // One a second comes back: the refusal says when, as a header and in the envelope.
    EXPECT_EQ(throttled.retryAfter, "1");
    EXPECT_EQ(throttled.body["retryAfterSeconds"], 1);
    EXPECT_EQ(Call("GetTime", {}, m_other).status, 200);
    m_server.Clock().Advance(std::chrono::milliseconds(400));
    EXPECT_EQ(Call("GetTime", {}, m_owner).retryAfter, "1");  // 0.6 s to go, rounded up
    m_server.Clock().Advance(std::chrono::milliseconds(600));
    EXPECT_EQ(Call("GetTime", {}, m_owner).status, 200);
}

// The game's built-in backend of a simulated run counts the player's calls on the game's clock.
TEST_F(ServerBadInputTest, WithACallClockTheLimitsCountItsTimeAlone) {
    const auto calls = std::make_shared<ManualClock>(TestServer::kStartMs);
    m_server.PlayOn(calls);
    m_server.Restart({{"rateLimit", {{"requestsPerMinute", 60}, {"burst", 1}}}});
    EXPECT_EQ(Call("GetTime", {}, m_owner).status, 200);
    EXPECT_EQ(Call("GetTime", {}, m_owner).status, 429);
    m_server.Clock().Advance(std::chrono::seconds(10));
    EXPECT_EQ(Call("GetTime", {}, m_owner).status, 429) << "refilled by the server's own clock";
    calls->Advance(std::chrono::seconds(1));
    EXPECT_EQ(Call("GetTime", {}, m_owner).status, 200);
}

}  // namespace
}  // namespace Caramora::Server::Testing
