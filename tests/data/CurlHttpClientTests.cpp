// The real HTTP client against a small server on the loopback address.

#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/CurlHttpClient.h"

namespace eng {
namespace {

class CurlHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hi", "text/plain");
        });
        m_server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        m_server.Get("/redirect",
                     [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        m_server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Token") + ":" + req.body, "text/plain");
        });
        m_server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(HttpRequest::kDefaultMaxResponseBytes + 1, 'h'), "text/plain");
        });
        m_server.Get("/chunked-huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset > 64u << 20) return false;  // the client must have hung up long before
                const std::string chunk(64 * 1024, 'c');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // Answers once the test is over (half a minute at most), long after any client gave up on it.
        m_server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m_slowMutex);
            m_slowReleased.wait_for(lock, std::chrono::seconds(30), [this] { return m_testOver; });
            res.set_content("late", "text/plain");
        });
        // One request per connection, so stopping never waits for an idle keep-alive.
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!m_server.is_running()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the test server did not start";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void TearDown() override {
        {
            std::lock_guard lock(m_slowMutex);
            m_testOver = true;
        }
        m_slowReleased.notify_all();
        m_server.stop();
        if (m_thread.joinable()) m_thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // Polls as the frame loop would until the answer arrives (or ten seconds pass).
    HttpResponse Fetch(HttpRequest request) {
        std::optional<HttpResponse> answer;
        m_client.Send(std::move(request), [&](const HttpResponse& r) { answer = r; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            m_client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(answer.has_value());
        // After a time-out the test goes on with an empty response, so it fails on its own checks
        // instead of reading an absent value.
        return answer.value_or(HttpResponse{});
    }

    httplib::Server m_server;
    std::thread m_thread;
    std::mutex m_slowMutex;
    std::condition_variable m_slowReleased;
    bool m_testOver = false;
    int m_port = 0;
    CurlHttpClient m_client;
};

TEST_F(CurlHttpClientTest, GetDeliversTheBodyFromPoll) {
    HttpRequest request;
    request.url = Url("/hello");
    // The first request stays pending and may be answered while Fetch polls for the second, so
    // this flag must outlive that call.
    bool called = false;
    m_client.Send(request, [&](const HttpResponse&) { called = true; });
    EXPECT_FALSE(called) << "answers never arrive inside Send";
    const HttpResponse response = Fetch(request);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hi");
    EXPECT_FALSE(response.Failed());
}

TEST_F(CurlHttpClientTest, HttpErrorStatusIsAFailure) {
    HttpRequest request;
    request.url = Url("/missing");
    const HttpResponse response = Fetch(request);
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.error, "HTTP 404");
    // The body of an error answer is kept beside the error text, so callers can still read what
    // the server said.
    EXPECT_EQ(response.body, "nope");
}

TEST_F(CurlHttpClientTest, PostSendsBodyAndHeadersAndRedirectsAreFollowed) {
    HttpRequest post;
    post.method = "POST";
    post.url = Url("/echo");
    post.headers["X-Token"] = "abc";
    post.body = "payload";
    EXPECT_EQ(Fetch(post).body, "abc:payload");
    HttpRequest get;
    get.url = Url("/redirect");
    EXPECT_EQ(Fetch(get).body, "hi");
}

TEST_F(CurlHttpClientTest, TimeoutsAndRefusedConnectionsFailBelowHttp) {
    HttpRequest slow;
    slow.url = Url("/slow");
    slow.timeoutSeconds = 0.2;
    const HttpResponse late = Fetch(slow);
    // Status 0 means that no HTTP answer was received, which sets a time-out or a refused
    // connection apart from an error status such as 404.
    EXPECT_EQ(late.status, 0);
    EXPECT_TRUE(late.Failed());

    HttpRequest refused;
    // Nothing is expected to listen on port 1, so the connection is refused at once.
    refused.url = "http://127.0.0.1:1/";
    const HttpResponse none = Fetch(refused);
    EXPECT_EQ(none.status, 0);
    EXPECT_TRUE(none.Failed());
    // Failed requests must leave the pending list as well, not just the successful ones.
    EXPECT_EQ(m_client.PendingCount(), 0);
}

// What a simulated run does between frames: every request runs to its end, an answer or its own
// time-out, and the next poll hands all of them out at once.
TEST_F(CurlHttpClientTest, SettleFinishesWhatIsInFlightAndTheNextPollHandsItOut) {
    std::vector<std::string> answers;
    const auto keep = [&](const HttpResponse& r) { answers.push_back(r.Failed() ? "failed" : r.body); };
    HttpRequest hello;
    hello.url = Url("/hello");
    HttpRequest echo;
    echo.method = "POST";
    echo.url = Url("/echo");
    echo.body = "x";
    HttpRequest slow;
    slow.url = Url("/slow");
    slow.timeoutSeconds = 0.2;
    m_client.Send(hello, keep);
    m_client.Send(echo, keep);
    m_client.Send(slow, keep);
    const auto start = std::chrono::steady_clock::now();
    m_client.Settle(20);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "past the time-out";
    EXPECT_TRUE(answers.empty()) << "handed out outside a poll";
    m_client.Poll();
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::string>{":x", "failed", "hi"}));
    EXPECT_EQ(m_client.PendingCount(), 0);
}

TEST_F(CurlHttpClientTest, AnswersOverTheBoundAreRefusedNotHeld) {
    for (const char* path : {"/huge", "/chunked-huge"}) {
        HttpRequest request;
        request.url = Url(path);
        const HttpResponse response = Fetch(request);
        EXPECT_TRUE(response.Failed()) << path;
        EXPECT_TRUE(response.body.empty()) << path;
        EXPECT_NE(response.error.find("larger than"), std::string::npos) << path << ": " << response.error;
    }
    HttpRequest small;
    small.url = Url("/hello");
    small.maxResponseBytes = 2;
    EXPECT_EQ(Fetch(small).body, "hi");
}

TEST_F(CurlHttpClientTest, OnlyHttpAndHttpsAreFetched) {
    HttpRequest file;
    // libcurl can read local files through this scheme, so the client has to refuse it; the empty
    // body shows that nothing was read.
    file.url = "file:///etc/hostname";
    const HttpResponse response = Fetch(file);
    EXPECT_TRUE(response.Failed());
    EXPECT_TRUE(response.body.empty());
}

}  // namespace
}  // namespace eng
