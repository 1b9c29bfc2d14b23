// The backend session against a scripted backend: the login cycle, retries, the new player's name,
// title data, the ban marker, the avatar record, the device report and late answers.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "src/online/BaaSManager.h"
#include "src/online/DeviceIdService.h"
#include "src/online/DeviceInfo.h"
#include "tests/common/PlayFabAnswers.h"
#include "tests/common/TestRuntime.h"

using namespace Caramora;
using nlohmann::json;
using testing_support::PlayFabFailure;
using testing_support::PlayFabOk;

namespace {

// A backend whose answers the test scripts per call; every call is recorded.
class ScriptedBackend : public ::testing::Test {
protected:
    using Answer = std::function<eng::HttpResponse(const json& body)>;
    static constexpr const char* kBase = "https://backend.test";

    void SetUp() override {
        BackendSettings::OwnServer(kBase).Apply();
        m_answers["LoginWithAndroidDeviceID"] = [](const json&) {
            return PlayFabOk({{"PlayFabId", "P1"}, {"SessionTicket", "T1"}, {"NewlyCreated", true}});
        };
        m_answers["GetAccountInfo"] = [this](const json&) { return PlayFabOk(AccountInfo()); };
        m_answers["UpdateUserTitleDisplayName"] = [this](const json& body) {
            m_name = body["DisplayName"];
            return PlayFabOk({{"DisplayName", m_name}});
        };
        m_answers["GetTitleData"] = [](const json&) {
            return PlayFabOk({{"Data", {{"EfficiencyRanks", "[]"}}}});
        };
        m_answers["GetTime"] = [](const json&) { return PlayFabOk({{"Time", "2026-06-01T12:00:05.000Z"}}); };
        m_answers["GetUserData"] = [](const json&) {
            return PlayFabOk({{"Data", {{"EarlyAccess", {{"Value", "True"}, {"Permission", "Private"}}}}}});
        };
        rt.Http().SetHandler([this](const eng::HttpRequest& request) {
            const std::string call = request.url.substr(std::string(kBase).size() + 8);  // after "/Client/"
            const json body = json::parse(request.body);
            m_calls.push_back({call, body, request.headers});
            const auto answer = m_answers.find(call);
            return answer == m_answers.end() ? PlayFabOk(json::object()) : answer->second(body);
        });
    }
    void TearDown() override { BackendSettings::Offline().Apply(); }

    json AccountInfo() const {
        json title = {{"TitlePlayerAccount", {{"Id", "TPA1"}}}, {"isBanned", m_banned}};
        if (!m_name.empty()) title["DisplayName"] = m_name;
        if (!m_avatar.empty()) title["AvatarUrl"] = m_avatar;
        return {{"AccountInfo", {{"PlayFabId", "P1"}, {"TitleInfo", title}}}};
    }

    BaaSManager& Start() {
        eng::Object& object = rt->Scenes().Persistent().CreateObject("BaaSManager");
        m_object = &object;
        return object.AddComponent<BaaSManager>();
    }

    int Calls(const std::string& name) const {
        int count = 0;
        for (const auto& call : m_calls) count += call.name == name;
        return count;
    }
    const json& LastBody(const std::string& name) const {
        for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
            if (it->name == name) return it->body;
        static const json kNone;
        return kNone;
    }

    struct Recorded {
        std::string name;
        json body;
        std::map<std::string, std::string> headers;
    };
    eng::CapturingLogSink log;
    testing_support::TestRuntime rt;
    std::map<std::string, Answer> m_answers;
    std::vector<Recorded> m_calls;
    std::string m_name;
    std::string m_avatar;
    bool m_banned = false;
    eng::Object* m_object = nullptr;
};

// The backend's refusal of a call as one too many, with its Retry-After as a header or in the envelope.
eng::HttpResponse TooMany(const std::string& header, std::optional<int> inEnvelope = std::nullopt) {
    eng::HttpResponse refusal = PlayFabFailure(429, "APIClientRequestRateLimitExceeded", 1199,
                                               "The client has exceeded the request rate limit.");
    if (!header.empty()) refusal.headers["retry-after"] = header;
    if (inEnvelope) {
        json body = json::parse(refusal.body);
        body["retryAfterSeconds"] = *inEnvelope;
        refusal.body = body.dump();
    }
    return refusal;
}

TEST_F(ScriptedBackend, LogsInOnceThenFetchesEverythingAndNamesTheNewPlayer) {
    BaaSManager& backend = Start();
    int logins = 0, names = 0, times = 0;
    backend.OnPlayfabLoginReturned.Add(Orlu::Delegate<>(std::function<void()>([&] { ++logins; })));
    backend.m_OnDisplayNameChanged.Add(Orlu::Delegate<>(std::function<void()>([&] { ++names; })));
    backend.m_OnPlayFabServerTimeReturned.Add(Orlu::Delegate<>(std::function<void()>([&] { ++times; })));
    EXPECT_EQ(backend.State(), BaaSManager::eNotInitialised);
    rt.Frames(10);

    EXPECT_EQ(backend.State(), BaaSManager::eOnline);
    EXPECT_EQ(Calls("LoginWithAndroidDeviceID"), 1);
    const json& login = LastBody("LoginWithAndroidDeviceID");
    EXPECT_EQ(login["AndroidDeviceId"], rt->Preferences().GetString(DeviceIdService::kPreferenceKey));
    EXPECT_EQ(login["CreateAccount"], true);
    EXPECT_EQ(login["TitleId"], BackendSettings::kDefaultTitleId);
    EXPECT_EQ(m_calls.back().headers.at("X-Authorization"), "T1");
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(backend.UserPlayfabId(), "P1");
    EXPECT_EQ(backend.UserTitleId(), "TPA1");
    EXPECT_FALSE(m_name.empty());
    EXPECT_EQ(backend.PlayerDisplayName(), m_name);
    EXPECT_EQ(names, 1);
    EXPECT_EQ(times, 1);
    EXPECT_EQ(backend.ServerDateTime(), eng::DateTime::FromCivil(2026, 6, 1, 12, 0, 5));
    EXPECT_EQ(backend.GetTitleDataValue("EfficiencyRanks"), "[]");
    EXPECT_EQ(backend.GetTitleDataValue("Missing"), "");
    EXPECT_TRUE(backend.IsCurrentTitleDataValid());
    EXPECT_EQ(backend.GetValueFromUserData("EarlyAccess"), "True");
    EXPECT_EQ(LastBody("UpdateUserData")["Data"]["IsMobilePlatform"], "False");
    // The identifier is a login credential: the log shows only its start.
    const std::string id = login["AndroidDeviceId"];
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find(id), std::string::npos) << entry.text;

    // The account refresh a minute later finds the name and asks for none; the title data refresh
    // every 30 s and the state stays online.
    rt.Frames(61, 1.0);
    EXPECT_EQ(Calls("UpdateUserTitleDisplayName"), 1);
    EXPECT_EQ(Calls("GetAccountInfo"), 2);
    EXPECT_EQ(Calls("GetTitleData"), 3);
    EXPECT_EQ(Calls("LoginWithAndroidDeviceID"), 1);
    EXPECT_EQ(backend.State(), BaaSManager::eOnline);
}

TEST_F(ScriptedBackend, TheSameDeviceGetsTheSameNameOnEveryNewAccount) {
    Start();
    rt.Frames(10);
    const std::string first = m_name;
    ASSERT_FALSE(first.empty());
    rt->Destroy(*m_object);
    rt.Frames(1);
    m_name.clear();  // the account lost its name: a new one is drawn from the same device
    Start();
    rt.Frames(10);
    EXPECT_EQ(m_name, first);
}

TEST_F(ScriptedBackend, AFailedLoginIsReportedAndRetriedLessAndLessOften) {
    m_answers["LoginWithAndroidDeviceID"] = [](const json&) {
        eng::HttpResponse down;
        down.error = "Connection refused";
        return down;
    };
    BaaSManager& backend = Start();
    int failures = 0;
    backend.m_OnPlayFabLoginFailed.Add(Orlu::Delegate<>(std::function<void()>([&] { ++failures; })));
    rt.Frames(10);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(backend.State(), BaaSManager::eAuthenticating);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "Could not reach the backend: Connection refused; trying again in 10 s"));
    rt.Frames(9, 1.0);
    EXPECT_EQ(Calls("LoginWithAndroidDeviceID"), 1);
    rt.Frames(2, 1.0);
    EXPECT_EQ(Calls("LoginWithAndroidDeviceID"), 2);
    EXPECT_EQ(failures, 2);
    // The next wait is twice as long; the same failure again is no longer a warning.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info,
                             "Could not reach the backend: Connection refused; trying again in 20 s"));
    rt.Frames(19, 1.0);
    EXPECT_EQ(Calls("LoginWithAndroidDeviceID"), 2);
    rt.Frames(2, 1.0);
    EXPECT_EQ(Calls("LoginWithAndroidDeviceID"), 3);
    // Calls that need the login are refused locally; the state still says the login is under way.
    rt.Frames(50, 1.0);
    EXPECT_EQ(Calls("GetAccountInfo"), 0);
    EXPECT_EQ(Calls("GetTitleData"), 0);
    EXPECT_EQ(backend.State(), BaaSManager::eAuthenticating);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Must be logged in to call this method"));

    m_answers["LoginWithAndroidDeviceID"] = [](const json&) {
        return PlayFabOk({{"PlayFabId", "P1"}, {"SessionTicket", "T1"}});
    };
    rt.Frames(85, 1.0);
    EXPECT_EQ(backend.State(), BaaSManager::eOnline);
}

TEST_F(ScriptedBackend, AnExpiredSessionTicketLeadsToANewLogin) {
    int ticket = 1;
    bool expired = false;
    m_answers["LoginWithAndroidDeviceID"] = [&](const json&) {
        expired = false;
        return PlayFabOk({{"PlayFabId", "P1"}, {"SessionTicket", "T" + std::to_string(ticket)}});
    };
    m_answers["GetTitleData"] = [&](const json&) {
        if (expired)
            return PlayFabFailure(401, "InvalidSessionTicket", 1102,
                                  "The session ticket is not valid or has expired.");
        return PlayFabOk({{"Data", json::object()}});
    };
    BaaSManager& backend = Start();
    int logins = 0, lost = 0;
    backend.OnPlayfabLoginReturned.Add(Orlu::Delegate<>(std::function<void()>([&] { ++logins; })));
    backend.m_OnSessionLost.Add(Orlu::Delegate<>(std::function<void()>([&] { ++lost; })));
    rt.Frames(10);
    ASSERT_EQ(logins, 1);
    // The server's clock passes the ticket's expiry: calls with it are refused until a new login.
    expired = true;
    ticket = 2;
    rt.Frames(34, 1.0);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(Calls("LoginWithAndroidDeviceID"), 2);
    EXPECT_EQ(m_calls.back().headers.at("X-Authorization"), "T2");
    // The refreshes that repeat after a login are not doubled by the second one.
    int refreshes = 0;
    backend.m_OnLeaderboardRefreshDue.Add(Orlu::Delegate<>(std::function<void()>([&] { ++refreshes; })));
    rt.Frames(30, 1.0);
    EXPECT_EQ(refreshes, 3);
    EXPECT_EQ(lost, 1);
}

TEST_F(ScriptedBackend, ABackendThatRefusesEveryNewTicketIsAskedAgainOnlyEveryTenSeconds) {
    m_answers["GetTitleData"] = [](const json&) {
        return PlayFabFailure(401, "InvalidSessionTicket", 1102,
                              "The session ticket is not valid or has expired.");
    };
    Start();
    rt.Frames(10);
    rt.Frames(45, 1.0);
    // Each login's title data is refused at once: one login every ten seconds, not one a frame.
    EXPECT_GE(Calls("LoginWithAndroidDeviceID"), 4);
    EXPECT_LE(Calls("LoginWithAndroidDeviceID"), 6);
}

TEST_F(ScriptedBackend, UnreadableAnswersAreFailuresAndKeepTheLastValues) {
    BaaSManager& backend = Start();
    rt.Frames(10);
    ASSERT_EQ(backend.GetTitleDataValue("EfficiencyRanks"), "[]");
    const eng::DateTime time = backend.ServerDateTime();
    const struct {
        const char* call;
        eng::HttpResponse answer;
    } cases[] = {
        {"GetTitleData", eng::HttpResponse{200, "not json", ""}},
        {"GetTitleData", eng::HttpResponse{200, R"({"code":200,"data":[1,2]})", ""}},
        {"GetTitleData", PlayFabFailure(500, "InternalServerError", 1110, "Something broke")},
        {"GetTime", PlayFabOk({{"Time", "soon"}})},
        {"GetTime", PlayFabOk({{"Time", 42}})},
    };
    for (const auto& c : cases) {
        m_answers[c.call] = [answer = c.answer](const json&) { return answer; };
        log.Clear();
        if (std::string(c.call) == "GetTitleData")
            backend.GetTitleDataRequest();
        else
            backend.GetServerTimeRequest();
        rt.Frames(1);
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << c.call << " " << c.answer.body;
    }
    EXPECT_EQ(backend.GetTitleDataValue("EfficiencyRanks"), "[]");
    EXPECT_EQ(backend.ServerDateTime(), time);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "GetTime answered an unreadable time : 42"));
}

TEST_F(ScriptedBackend, AFailedNameChangeIsLoggedAndStillRunsTheCallback) {
    m_name = "Taken";
    BaaSManager& backend = Start();
    rt.Frames(10);
    m_answers["UpdateUserTitleDisplayName"] = [](const json&) {
        return PlayFabFailure(400, "NameNotAvailable", 1058, "Name not available");
    };
    bool called = false;
    backend.ChangeUserDisplayNameRequest("JollyGuru007", [&] { called = true; });
    rt.Frames(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(backend.PlayerDisplayName(), "Taken");
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Error,
                     "UpdateUserTitleDisplayName Failed reason : NameNotAvailable Name not available"));
}

TEST_F(ScriptedBackend, TheAvatarRecordCarriesTheBanMarkerOnlyOnceTheRecordExists) {
    struct Case {
        const char* storedRecord;
        bool banned;
        long long efficiencyPosition;
        const char* sent;  // null: nothing sent
    };
    const Case cases[] = {
        {"", true, 3,
         R"({"NET_RANK":0,"EFF_RANK":3,"NET_VAL":9,"EFF_VALUE":87,"CON":4,"T_ID":2,"T_NUM":15,"BAN":0})"},
        {R"({"BAN":0})", true, 3,
         R"({"NET_RANK":0,"EFF_RANK":3,"NET_VAL":9,"EFF_VALUE":87,"CON":4,"T_ID":2,"T_NUM":15,"BAN":1})"},
        // Once stored, the marker stays even after the backend's flag is cleared.
        {R"({"BAN":1})", false, 3,
         R"({"NET_RANK":0,"EFF_RANK":3,"NET_VAL":9,"EFF_VALUE":87,"CON":4,"T_ID":2,"T_NUM":15,"BAN":1})"},
        {R"({"BAN":0})", false, 0, nullptr},
    };
    for (const Case& c : cases) {
        m_avatar = c.storedRecord;
        m_banned = c.banned;
        BaaSManager& backend = Start();
        backend.SetAvatarValuesSource([&c] {
            return std::optional<AvatarRecord::Values>({0, c.efficiencyPosition, 9, 87, 4, 2, 15, 0});
        });
        m_calls.clear();
        rt.Frames(10);
        rt.Frames(3, 1.0);  // the record goes out 2 s after login
        if (c.sent) {
            EXPECT_EQ(LastBody("UpdateAvatarUrl")["ImageUrl"], c.sent) << c.storedRecord;
            EXPECT_TRUE(log.Contains(eng::LogLevel::Info, std::string("UpdateAvatarUrl : ") + c.sent));
        } else {
            EXPECT_EQ(Calls("UpdateAvatarUrl"), 0);
        }
        rt->Destroy(*m_object);
        rt.Frames(1);
    }
}

TEST_F(ScriptedBackend, TheInstallTimeIsReportedAsFirstTaken) {
    Start();
    rt.Frames(10);
    const std::string first = LastBody("UpdateUserData")["Data"]["InstallTimeEpoch"];
    EXPECT_EQ(first, std::to_string(rt->Preferences().GetInt(DeviceInfo::kInstallTimePreference)));
    rt.Frames(62, 1.0);  // the refresh a minute later reports again
    EXPECT_EQ(Calls("UpdateUserData"), 2);
    EXPECT_EQ(LastBody("UpdateUserData")["Data"]["InstallTimeEpoch"], first);
}

TEST_F(ScriptedBackend, AnswersArrivingAfterTheManagerIsGoneAreDropped) {
    BaaSManager& backend = Start();
    rt.Frames(10);
    int answered = 0;
    auto handler = [&answered](const eng::HttpRequest&) {
        ++answered;
        return PlayFabOk({{"Data", {{"K", "V"}}}});
    };
    testing_support::FakeHttpClient& http = rt.Http();
    http.SetHandler(nullptr);  // hold the next answers back
    backend.GetTitleDataRequest();
    backend.GetServerTimeRequest();
    rt->Destroy(*m_object);
    rt.Frames(1);
    const int sent = http.RequestCount();
    http.SetHandler(handler);
    rt.Frames(3);  // the held answers arrive for a destroyed manager (the sanitizers catch a use)
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(http.RequestCount(), sent) << "a dropped answer asks for nothing more";
}

TEST_F(ScriptedBackend, ALoginRefusedAsOneTooManyWaitsItsRetryAfterAndGoesOn) {
    int refusals = 1;
    m_answers["LoginWithAndroidDeviceID"] = [&](const json&) {
        if (refusals-- > 0) return TooMany("3");
        return PlayFabOk({{"PlayFabId", "P1"}, {"SessionTicket", "T1"}});
    };
    BaaSManager& backend = Start();
    int failures = 0;
    backend.m_OnPlayFabLoginFailed.Add(Orlu::Delegate<>(std::function<void()>([&] { ++failures; })));
    rt.Frames(10);
    rt.Frames(2, 1.0);
    EXPECT_EQ(Calls("LoginWithAndroidDeviceID"), 1) << "sent again before its Retry-After";
    EXPECT_EQ(backend.State(), BaaSManager::eAuthenticating);
    rt.Frames(1, 1.0);
    rt.Frames(10);
    EXPECT_EQ(Calls("LoginWithAndroidDeviceID"), 2);
    EXPECT_EQ(backend.State(), BaaSManager::eOnline);
    // A pause the backend asked for is no failure: no error, no failed login, no ten-second retry.
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Warning,
                     "The backend asks for a pause (The client has exceeded the request rate limit.): "
                     "LoginWithAndroidDeviceID is sent again in 3 s"));
}

TEST_F(ScriptedBackend, CallsMadeDuringThePauseWaitBehindTheRefusedOneInTheirOrder) {
    BaaSManager& backend = Start();
    rt.Frames(10);
    ASSERT_EQ(backend.State(), BaaSManager::eOnline);
    bool busy = true;
    m_answers["GetTitleData"] = [&](const json&) {
        return busy ? TooMany("", 5) : PlayFabOk({{"Data", {{"EfficiencyRanks", "[1]"}}}});
    };
    backend.GetTitleDataRequest();
    rt.Frames(2);
    busy = false;
    m_calls.clear();
    backend.GetServerTimeRequest();
    backend.GetUserDataRequest();
    rt.Frames(4, 1.0);
    EXPECT_TRUE(m_calls.empty()) << m_calls.front().name << " went out during the pause";
    rt.Frames(2, 1.0);
    std::vector<std::string> sent;
    for (const auto& call : m_calls) sent.push_back(call.name);
    EXPECT_EQ(sent, (std::vector<std::string>{"GetTitleData", "GetTime", "GetUserData"}));
    EXPECT_EQ(backend.GetTitleDataValue("EfficiencyRanks"), "[1]");
}

TEST_F(ScriptedBackend, RefreshesKeepToGameTimeWhateverRealTimeDoes) {
    BaaSManager& backend = Start();
    rt.Frames(10);
    ASSERT_EQ(backend.State(), BaaSManager::eOnline);
    const int titleData = Calls("GetTitleData"), accountInfo = Calls("GetAccountInfo");
    // Ten minutes of game time in a moment of real time, as a headless run plays them: a device
    // would have refreshed the title data every 30 s and the account every 60 s.
    for (int i = 0; i < 605; ++i) rt->Tick(1.0);
    EXPECT_EQ(Calls("GetTitleData") - titleData, 20);
    EXPECT_EQ(Calls("GetAccountInfo") - accountInfo, 10);
    rt.Frames(3);
    EXPECT_EQ(backend.State(), BaaSManager::eOnline);
}

}  // namespace
