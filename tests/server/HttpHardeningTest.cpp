#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <vector>

#include "server/HttpServer.h"
#include "server/JsonInput.h"
#include "tests/server/RawConnection.h"
#include "tests/server/TestServer.h"

namespace Caramora::Server::Testing {
namespace {

using Clock = std::chrono::steady_clock;

// A depth of 2 gives [[]]: valid JSON whose only difficulty is its depth.
std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

class ServerHardeningTest : public ::testing::Test {
protected:
    int Port() { return m_server.Backend().Port(); }

    // The status of `request` sent whole over a fresh TLS connection (0 when none came), and whether
    // the server closed the connection after it. The close comes with the answer; a server that kept
    // the connection would close it only at its header deadline, long after this read gave up.
    std::pair<int, bool> StatusOfRaw(const std::string& request) {
        RawConnection connection(Port(), true);
        EXPECT_TRUE(connection.Connected());
        connection.Send(request);
        const std::string answer = connection.ReadAll(HttpLimits{}.header / 2);
        return {RawConnection::StatusOf(answer), connection.PeerClosed()};
    }

    TestServer m_server;
};

TEST(JsonInputTest, NestingIsBoundedWhileParsing) {
    // The limit itself is still accepted and one level more is refused, which fixes the boundary
    // on both sides.
    EXPECT_TRUE(JsonInput::Parse(Nested(JsonInput::kMaxDepth)));
    EXPECT_FALSE(JsonInput::Parse(Nested(JsonInput::kMaxDepth + 1)));
    EXPECT_FALSE(JsonInput::Parse(R"({"a":)" + Nested(90'000) + "}"));
    EXPECT_FALSE(JsonInput::Parse("{\"a\":"));
    EXPECT_EQ(JsonInput::Parse(R"({"a":[1,{"b":2}]})")->at("a")[1]["b"], 2);
}

TEST_F(ServerHardeningTest, DeeplyNestedArgumentIsRefusedAndTheServerLives) {
    const auto [ticket, id] = m_server.Client().Login("nester");
    const std::string body = R"({"FunctionName":"CountPlayers","FunctionParameter":)" + Nested(90'000) + "}";
    const Reply refused =
        m_server.Client().PostRaw("/Client/ExecuteCloudScript", body, "application/json", ticket);
    EXPECT_EQ(refused.status, 400) << refused.text;
    EXPECT_EQ(refused.body["error"], "InvalidParams");
    // A separate request afterwards shows that the process survived the body and did not merely
    // answer before going down.
    EXPECT_EQ(m_server.Client().Get("/health").status, 200);
}

TEST_F(ServerHardeningTest, EndlessChunkedBodyIsCutOffAt413WithoutBeingHeld) {
    RawConnection connection(Port(), true);
    ASSERT_TRUE(connection.Connected());
    ASSERT_TRUE(
        connection.Send("POST /cr_sv_upload.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n"
                        "Content-Type: multipart/form-data; boundary=XyZ\r\n\r\n"));
    const size_t before = ResidentBytes();
    // Chunk sizes are written in hexadecimal: 100000 is 1,048,576 bytes, the same as the 0x100000
    // characters that follow. No closing chunk of size 0 is ever sent, so the body has no end of
    // its own.
    const std::string chunk = "100000\r\n" + std::string(0x100000, 'z') + "\r\n";
    size_t sent = 0;
    while (sent < 100 && connection.Send(chunk)) ++sent;
    const std::string answer = connection.ReadAll();
    EXPECT_EQ(RawConnection::StatusOf(answer), 413) << answer.substr(0, 200);
    EXPECT_LT(sent, 100u) << "the server read a 100 MB body to its end";
    // Growth has to stay under 64 MB, which a server that kept the full 100 MB would exceed.
    EXPECT_LT(ResidentBytes(), before + 64 * 1024 * 1024);
}

TEST_F(ServerHardeningTest, IdleAndSlowClientsDoNotStarveOthers) {
    std::vector<std::unique_ptr<RawConnection>> idle, slow;
    for (int i = 0; i < 64; ++i) idle.push_back(std::make_unique<RawConnection>(Port(), false));
    for (int i = 0; i < 16; ++i) {
        slow.push_back(std::make_unique<RawConnection>(Port(), true));
        slow.back()->Send("POST /Client/GetTime HTTP/1.1\r\n");
    }
    // A server the slow clients held would answer only once their header deadline let them go: well
    // before that counts as not starved, however slow the machine.
    const auto starved = HttpLimits{}.header / 2;
    for (int round = 0; round < 3; ++round) {
        for (auto& client : slow) client->Send("X-Slow: " + std::to_string(round) + "\r\n");
        const auto start = Clock::now();
        TestClient fresh(m_server.Backend().BaseUrl(), m_server.Backend().CertificatePath());
        EXPECT_EQ(fresh.Get("/health").status, 200);
        EXPECT_LT(Clock::now() - start, starved) << "round " << round;
    }
}

TEST_F(ServerHardeningTest, MalformedFramingIsRefusedAtOnce) {
    const std::string head =
        "POST /Client/GetTime HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: application/json\r\n";
    struct Case {
        const char* label;
        std::string request;
        int status;
    };
    const std::vector<Case> cases = {
        {"a well-framed request", head + "Content-Length: 2\r\n\r\n{}", 401},
        {"a well-framed chunked request", head + "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
         401},
        {"two different lengths", head + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{} ", 400},
        {"the same length twice", head + "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}", 400},
        {"a length and chunked",
         head + "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", 400},
        {"chunked and a length",
         head + "Transfer-Encoding: chunked\r\nContent-Length: 2\r\n\r\n2\r\n{}\r\n0\r\n\r\n", 400},
        {"a quoted coding", head + "Transfer-Encoding: \"chunked \"\r\n\r\n2\r\n{}\r\n0\r\n\r\n", 400},
        {"an unknown coding", head + "Transfer-Encoding: gzip\r\n\r\n{}", 400},
        {"a coding before chunked", head + "Transfer-Encoding: gzip, chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
         400},
        {"two codings headers",
         head + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400},
        {"chunked in HTTP/1.0",
         "POST /Client/GetTime HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400},
        {"a negative length", head + "Content-Length: -5\r\n\r\n", 400},
        {"a length beyond 64 bits", head + "Content-Length: 99999999999999999999999\r\n\r\n", 400},
        {"a length beyond every limit", head + "Content-Length: 999999999999\r\n\r\n", 413},
        {"a length over the call's limit", head + "Content-Length: 300000\r\n\r\n", 400},
        {"a header too long", head + "X-Pad: " + std::string(20'000, 'p') + "\r\nContent-Length: 2\r\n\r\n{}",
         400},
    };
    for (const auto& c : cases) {
        const auto [status, closed] = StatusOfRaw(c.request);
        EXPECT_EQ(status, c.status) << c.label;
        EXPECT_TRUE(closed) << c.label << " held the connection";
        // The same rules hold for a request handed over whole.
        EXPECT_EQ(m_server.Backend().Answer(c.request).status, c.status) << c.label;
    }
}

TEST_F(ServerHardeningTest, TlsOffersOnlyForwardSecretSuites) {
    // These suites exchange keys with plain RSA, without an ephemeral key. A client offering
    // nothing else must fail the handshake.
    EXPECT_FALSE(RawConnection(Port(), true, "AES128-GCM-SHA256:AES256-SHA:AES128-SHA256").Connected());
    // Offers both the ECDSA and the RSA variant, so the check does not depend on which kind of key
    // the server's certificate holds.
    EXPECT_TRUE(
        RawConnection(Port(), true, "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256").Connected());
}

}  // namespace
}  // namespace Caramora::Server::Testing
