#include <gtest/gtest.h>

#include "engine/platform/ServerPushService.h"
#include "tests/common/TestRuntime.h"

namespace {

using testing_support::FakeHttpClient;

constexpr const char* kId = "74bbc8c3-cea6-408e-b4b2-136babaab056";

struct Desktop {
    Desktop() {
        eng::ServerPushService::Settings s;
        s.endpoint = "https://127.0.0.1:9/api/v1/notifications";
        s.appId = "app-1";
        s.appName = "Caramora";
        s.ticket = [this] { return ticket; };
        s.userId = [] { return std::string("player-1"); };
        s.http = [this]() -> eng::HttpClient& { return http; };
        s.launcher = [this](const std::vector<std::string>& argv) {
            shown.push_back(argv);
            return true;
        };
        push = std::make_unique<eng::ServerPushService>(std::move(s));
    }
    void Post(const std::string& title) {
        push->PostNotification(
            {{"contents", {{"en", title}}}, {"subtitle", {{"en", "-x; rm -rf ~"}}}},
            [this](const nlohmann::json&) { ++successes; }, [this](const nlohmann::json&) { ++failures; });
        http.Poll();
    }

    FakeHttpClient http;
    std::string ticket = "ticket-1";
    std::unique_ptr<eng::ServerPushService> push;
    std::vector<std::vector<std::string>> shown;
    std::vector<eng::HttpRequest> requests;
    int successes = 0, failures = 0;
};

TEST(ServerPushService, PostsWithTheSessionAndShowsADeliveredReminderByArguments) {
    Desktop d;
    bool delivered = false;
    d.http.SetHandler([&](const eng::HttpRequest& request) {
        d.requests.push_back(request);
        if (request.method == "POST") return eng::HttpResponse{200, nlohmann::json{{"id", kId}}.dump(), ""};
        const nlohmann::json view = {{"id", kId},
                                     {"completed_at", delivered ? nlohmann::json(5) : nlohmann::json()}};
        return eng::HttpResponse{200, view.dump(), ""};
    });
    d.Post("--help");
    ASSERT_EQ(d.successes, 1);
    const eng::HttpRequest& post = d.requests.at(0);
    EXPECT_EQ(post.headers.at("X-Authorization"), "ticket-1");
    EXPECT_EQ(nlohmann::json::parse(post.body)["app_id"], "app-1");

    d.push->Update(0);
    d.http.Poll();
    EXPECT_TRUE(d.shown.empty()) << "not delivered yet";
    delivered = true;
    d.push->Update(1);  // looked up again only after the interval
    d.http.Poll();
    EXPECT_TRUE(d.shown.empty());
    d.push->Update(eng::ServerPushService::kDeliveryCheckSeconds + 1);
    d.http.Poll();
    ASSERT_EQ(d.shown.size(), 1u);
    // The texts stay single arguments after "--", however they read.
    EXPECT_EQ(d.shown[0], (std::vector<std::string>{"notify-send", "--app-name=Caramora", "--", "--help",
                                                    "-x; rm -rf ~"}));
    EXPECT_EQ(d.requests.back().url, std::string("https://127.0.0.1:9/api/v1/notifications/") + kId);
    // Shown once.
    d.push->Update(2 * eng::ServerPushService::kDeliveryCheckSeconds + 2);
    d.http.Poll();
    EXPECT_EQ(d.shown.size(), 1u);
}

TEST(ServerPushService, ARefusalOrAnOddIdIsAFailureAndNothingIsLookedUp) {
    Desktop d;
    std::string answer = R"({"errors":["app_id not found"]})";
    int status = 400;
    d.http.SetHandler([&](const eng::HttpRequest&) {
        return eng::HttpResponse{status, answer, status == 200 ? "" : "HTTP 400"};
    });
    d.Post("a");
    status = 200;
    answer = R"({"id":"../../Client/LoginWithCustomID"})";
    d.Post("b");
    EXPECT_EQ(d.failures, 2);
    const int sent = d.http.RequestCount();
    d.push->Update(100);
    d.http.Poll();
    EXPECT_EQ(d.http.RequestCount(), sent);
    // Logged out: not subscribed, and nothing is sent at all.
    d.ticket.clear();
    EXPECT_FALSE(d.push->SubscriptionState().subscribed);
    d.Post("c");
    EXPECT_EQ(d.failures, 3);
    EXPECT_EQ(d.http.RequestCount(), sent);
}

}  // namespace
