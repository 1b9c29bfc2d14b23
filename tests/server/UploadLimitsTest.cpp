#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "server/HttpServer.h"
#include "tests/server/RawConnection.h"
#include "tests/server/TestServer.h"

namespace Caramora::Server::Testing {
namespace {

constexpr size_t kDeclaredBytes = 8'388'000;  // just under the upload limit

std::string UploadHeader(size_t length) {
    return "POST /cr_sv_upload.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
           "Content-Type: multipart/form-data; boundary=XyZ\r\n"
           "Content-Length: " +
           std::to_string(length) + "\r\n\r\n";
}

std::string Multipart(const std::string& fileName, const std::string& content) {
    return "--XyZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + fileName +
           "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + content + "\r\n--XyZ--\r\n";
}

// The answer to one whole upload of `bytes` bytes over a fresh connection.
std::string UploadAnswer(int port, const std::string& name, size_t bytes) {
    RawConnection connection(port, true);
    const std::string body = Multipart(name, std::string(bytes, 'u'));
    if (!connection.Connected() || !connection.Send(UploadHeader(body.size()) + body)) return {};
    return connection.ReadAll(std::chrono::seconds(10));
}

int Upload(int port, const std::string& name, size_t bytes) {
    return RawConnection::StatusOf(UploadAnswer(port, name, bytes));
}

// The health check's status over a fresh connection. A server whose threads the held bodies took
// would answer only once their deadline let them go, so one that answers well before is not starved.
int Health(int port) {
    RawConnection connection(port, true);
    connection.Send("GET /health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    return RawConnection::StatusOf(connection.ReadAll(HttpLimits{}.body / 2));
}

// 128 clients each declare an upload of 8 MB, send a good part of it and hold: the bodies go to disk as
// they come, so the server's memory stays small and it keeps answering.
TEST(UploadLimitsTest, BodiesHeldByManyClientsCostDiskNotMemory) {
    TestServer server(nlohmann::json{{"uploadQuota", {{"perAddressBytesPerDay", 0}, {"totalBytes", 0}}}});
    const int port = server.Backend().Port();
    const std::string start =
        UploadHeader(kDeclaredBytes) +
        "--XyZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"s.bin\"\r\n\r\n";
    const std::string piece(256 * 1024, 'h');
    std::vector<std::unique_ptr<RawConnection>> holders;
    for (int i = 0; i < 128; ++i) {
        auto connection = std::make_unique<RawConnection>(port, true);
        ASSERT_TRUE(connection->Connected()) << i;
        ASSERT_TRUE(connection->Send(start)) << i;
        for (int k = 0; k < 6; ++k) ASSERT_TRUE(connection->Send(piece)) << i;  // 1.5 MB each, 192 MB in all
        holders.push_back(std::move(connection));
    }
    EXPECT_LT(ResidentBytes(), 128u << 20) << "the test process, server included, while 128 bodies are held";
    EXPECT_EQ(Health(port), 200);
    holders.clear();
    // Nothing of the held bodies is kept, and a whole upload still goes through.
    EXPECT_EQ(Upload(port, "after.bin", 1000), 200);
}

// Bodies kept in memory (the API's) share one budget: past it, a header is answered 503 at once.
TEST(UploadLimitsTest, BodiesInMemoryShareOneBudget) {
    TestServer server(nlohmann::json{{"limits", {{"maxBodyBytesInMemory", 300'000}}}});
    const int port = server.Backend().Port();
    const std::string header =
        "POST /Client/UpdateUserData HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
        "Content-Length: 200000\r\n";
    // The server answers "100 Continue" once it has set the body's room aside, so the second client
    // comes after the first however the server's threads are scheduled.
    RawConnection holder(port, true);
    ASSERT_TRUE(holder.Connected());
    ASSERT_TRUE(holder.Send(header + "Expect: 100-continue\r\n\r\n"));
    const std::string go = holder.ReadUntil("\r\n\r\n", std::chrono::seconds(30));
    ASSERT_EQ(RawConnection::StatusOf(go), 100) << go.substr(0, 200);
    ASSERT_TRUE(holder.Send("{"));
    RawConnection second(port, true);
    ASSERT_TRUE(second.Send(header + "\r\n{"));
    const std::string refused = second.ReadAll(std::chrono::seconds(30));
    EXPECT_EQ(RawConnection::StatusOf(refused), 503) << refused.substr(0, 200);
    EXPECT_NE(refused.find("Retry-After"), std::string::npos);
    EXPECT_EQ(Health(port), 200);
}

// The per-address form rate is checked on the header: a refused client's body is never read.
TEST(UploadLimitsTest, TheRateIsCheckedBeforeTheBodyIsRead) {
    TestServer server(nlohmann::json{{"formRateLimit", {{"requestsPerMinute", 1}, {"burst", 1}}}});
    const int port = server.Backend().Port();
    EXPECT_EQ(Upload(port, "first.bin", 100), 200);
    RawConnection connection(port, true);
    ASSERT_TRUE(connection.Send(UploadHeader(kDeclaredBytes)));
    // Answered with no byte of the declared body sent.
    EXPECT_EQ(RawConnection::StatusOf(connection.ReadAll(std::chrono::seconds(5))), 429);
}

// The quota per address and in all, as the README states: the newest upload is refused, the kept
// ones stay; what is refused does not count.
TEST(UploadLimitsTest, UploadsAreBoundedPerAddressAndInAll) {
    TestServer server(
        nlohmann::json{{"uploadQuota", {{"perAddressBytesPerDay", 50'000}, {"totalBytes", 0}}}});
    int port = server.Backend().Port();
    EXPECT_EQ(Upload(port, "a.bin", 20'000), 200);
    EXPECT_EQ(Upload(port, "b.bin", 20'000), 200);
    const std::string refused = UploadAnswer(port, "c.bin", 20'000);
    EXPECT_EQ(RawConnection::StatusOf(refused), 429) << "past the address's day";
    // The day's allowance comes back at midnight UTC, 16 hours after the test clock's start.
    EXPECT_NE(refused.find("Retry-After: 57600\r\n"), std::string::npos) << refused.substr(0, 400);
    EXPECT_EQ(Upload(port, "d.bin", 500), 200) << "a refused upload takes nothing";
    server.Clock().Advance(std::chrono::hours(24));
    EXPECT_EQ(Upload(port, "e.bin", 20'000), 200) << "a new day";

    server.Restart(nlohmann::json{{"uploadQuota", {{"perAddressBytesPerDay", 0}, {"totalBytes", 100'000}}}});
    port = server.Backend().Port();
    // The 60.5 KB kept from before count: room for one more of 20 KB, not two.
    EXPECT_EQ(Upload(port, "f.bin", 20'000), 200);
    EXPECT_EQ(Upload(port, "g.bin", 20'000), 503);
    size_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(server.DataDir() / "uploads")) {
        EXPECT_NE(entry.path().filename().string().rfind("g", 0), 0u) << "the refused upload was kept";
        ++kept;
    }
    EXPECT_EQ(kept, 5u);
}

}  // namespace
}  // namespace Caramora::Server::Testing
