#include <gtest/gtest.h>

#include <filesystem>

#include "server/AtomicFile.h"
#include "server/TimeFormat.h"
#include "tests/server/TestServer.h"

namespace Caramora::Server::Testing {
namespace {

// A missing folder gives an empty list, so a file that was never written shows up as a wrong count
// and not as an exception. The order of the entries is unspecified; with several files, look them
// up by name.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::exists(dir))
        for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path());
    return files;
}

class ServerWebEndpointsTest : public ::testing::Test {
protected:
    // Login throws when it is refused, which fails the test before its body runs. The player id is
    // not needed here.
    void SetUp() override { std::tie(m_ticket, std::ignore) = m_server.Client().Login("device"); }

    TestServer m_server;
    std::string m_ticket;
};

TEST_F(ServerWebEndpointsTest, HealthAnswersWithoutLogin) {
    const Reply health = m_server.Client().Get("/health");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body["status"], "ok");
}

TEST_F(ServerWebEndpointsTest, ReminderIsDeliveredAtItsSendAfterMoment) {
    // The game writes send_after with .NET's "U" pattern; 2027-01-15 08:30:00 UTC is 30 minutes ahead.
    const nlohmann::json reminder = {{"contents", {{"en", "Your sugar storage is full!"}}},
                                     {"subtitle", {{"en", "Come back and tap"}}},
                                     {"include_player_ids", {"3f2c1a9e-device"}},
                                     {"send_after", "Friday, January 15, 2027 8:30:00 AM"}};
    const Reply posted = m_server.Client().Post("/api/v1/notifications", reminder, m_ticket);
    ASSERT_EQ(posted.status, 200) << posted.text;
    EXPECT_EQ(posted.body["recipients"], 1);
    const std::string path = "/api/v1/notifications/" + posted.body["id"].get<std::string>();

    auto view = m_server.Client().Get(path, m_ticket).body;
    // Seconds, not milliseconds: 1,800,000,000 for the start plus 1800 for the half hour.
    EXPECT_EQ(view["send_after"], TestServer::kStartMs / 1000 + 1800);
    EXPECT_TRUE(view["completed_at"].is_null());
    // One minute past the due time, so the next check can tell the planned moment from the moment
    // of asking: completed_at must be 08:30, not 08:31.
    m_server.Clock().Advance(std::chrono::minutes(31));
    view = m_server.Client().Get(path, m_ticket).body;
    EXPECT_EQ(view["completed_at"], view["send_after"]);
    EXPECT_EQ(view["successful"], 1);

    // Only the poster sees it.
    const auto [other, id] = m_server.Client().Login("other-device");
    // Another player's ticket gets the answer for an unknown id, so the reply does not give away
    // that the reminder exists.
    EXPECT_EQ(m_server.Client().Get(path, other).status, 404);
}

TEST_F(ServerWebEndpointsTest, BadRemindersAreRefusedInOneSignalsShape) {
    const nlohmann::json good = {{"contents", {{"en", "Hi"}}}, {"include_player_ids", {"p"}}};
    struct Case {
        const char* label;
        nlohmann::json body;
        std::string ticket;
        int status;
    };
    // Each copy breaks one thing in a reminder that is otherwise good, so a refusal can be put
    // down to that thing. The case without a ticket sends the good body itself.
    nlohmann::json noContents = good, badDate = good, noPlayers = good;
    noContents.erase("contents");
    badDate["send_after"] = "next tuesday-ish";
    noPlayers["include_player_ids"] = nlohmann::json::array();
    const Case cases[] = {{"no ticket", good, "", 401},
                          {"no contents", noContents, m_ticket, 400},
                          {"unreadable send_after", badDate, m_ticket, 400},
                          {"no recipients", noPlayers, m_ticket, 400}};
    for (const auto& c : cases) {
        const Reply reply = m_server.Client().Post("/api/v1/notifications", c.body, c.ticket);
        EXPECT_EQ(reply.status, c.status) << c.label;
        // Clients read the reason from this array, so the 401 has to carry it as well as the 400s.
        EXPECT_TRUE(reply.body["errors"].is_array()) << c.label;
    }
}

TEST_F(ServerWebEndpointsTest, FeedbackFormIsStoredUnderTheDataFolder) {
    // Sent without a ticket: feedback is taken from players who are not logged in.
    const Reply sent = m_server.Client().PostRaw(
        "/scripts/cr_feedback", "tag=Bug&happiness=3&feedback=Trucks+vanish&save_file_name=cr_sv_dev1.bin",
        "application/x-www-form-urlencoded");
    ASSERT_EQ(sent.status, 200) << sent.text;
    const auto files = FilesIn(m_server.DataDir() / "feedback");
    // Fatal, because files[0] is read next.
    ASSERT_EQ(files.size(), 1u);
    const auto stored = nlohmann::json::parse(AtomicFile::Read(files[0]));
    EXPECT_EQ(stored["fields"]["tag"], "Bug");
    // In a form body a plus sign stands for a space, so the stored text must be the decoded one.
    EXPECT_EQ(stored["fields"]["feedback"], "Trucks vanish");
}

TEST_F(ServerWebEndpointsTest, SaveUploadsKeepEveryCopy) {
    // Both uploads use the same file name, so the second would replace the first if the server
    // simply wrote to it.
    for (const char* content : {"first", "second"}) {
        const Reply sent = m_server.Client().PostForm(
            "/cr_sv_upload.php",
            {{"file", content, "cr_sv_dev120210303T140509.bin", "application/octet-stream"}});
        ASSERT_EQ(sent.status, 200) << sent.text;
    }
    const auto files = FilesIn(m_server.DataDir() / "uploads");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(m_server.DataDir() / "uploads" / "cr_sv_dev120210303T140509.bin"));
    // The first upload keeps the plain name. The name given to the second is left open; the count
    // of two shows that it was kept.
    EXPECT_EQ(AtomicFile::Read(m_server.DataDir() / "uploads" / "cr_sv_dev120210303T140509.bin"), "first");
}

TEST_F(ServerWebEndpointsTest, SandboxStoreListsTheRealMoneyPacks) {
    const Reply products = m_server.Client().Get("/sandbox/store/products");
    ASSERT_EQ(products.status, 200);
    const auto& list = products.body["data"]["Products"];
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0]["ProductId"], "com.caramora.gems_small");
    EXPECT_EQ(list[0]["PriceInCents"], 99);
    EXPECT_EQ(list[0]["Title"], "Handful of Gems (Caramora)");
    EXPECT_EQ(list[4]["ProductId"], "com.caramora.sweet_jar");
    EXPECT_EQ(
        m_server.Client().Post("/sandbox/store/purchase", {{"ProductId", "com.caramora.gems_small"}}).status,
        401);
    EXPECT_EQ(m_server.Client()
                  .Post("/sandbox/store/purchase", {{"ProductId", "UID_LAVA"}}, m_ticket)
                  .body["error"],
              "ItemNotFound");
}

}  // namespace
}  // namespace Caramora::Server::Testing
