#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/data/LocalisationCheck.h"
#include "src/notifications/LocalNotificationManager.h"
#include "src/notifications/SendAfterTime.h"
#include "tests/common/TestRuntime.h"

namespace {

using Caramora::LocalNotificationManager;
using Caramora::NotificationFireTimers;
using testing_support::TestRuntime;

class FakePush : public eng::PushService {
public:
    Subscription SubscriptionState() const override { return {subscribed, subscribed, "player-1"}; }
    void PromptForPushNotifications(std::function<void(bool)> answered) override { answered(systemAnswer); }
    void PostNotification(const nlohmann::json& request, Answer success, Answer) override {
        posted.push_back(request);
        success({{"id", "1"}});
    }
    void ClearNotifications() override { ++clears; }

    bool subscribed = true;
    bool systemAnswer = true;
    std::vector<nlohmann::json> posted;
    int clears = 0;
};

Caramora::CaramoraNotification Row(const char* uid) {
    const nlohmann::json rows =
        nlohmann::json::array({{{"UID_NOTIFICATION", uid},
                                {"IN_GAME_NOTIFICATION", "TRUE"},
                                {"PUSH_NOTIFICATION", "TRUE"},
                                {"PUSH_NOTIFICATION_TITLE", std::string(uid) + "/TITLE"},
                                {"PUSH_NOTIFICATION_DESC_IOS", std::string(uid) + "/DESC"},
                                {"ALLOWANCE_UNTIL_CD", 1},
                                {"PUSH_COOLDOWN_SECONDS", 60}}});
    // No texts are loaded here; the check's complaints about them are beside the point.
    eng::CapturingLogSink quiet;
    return Caramora::CaramoraNotification::LoadTable(rows, Caramora::LocalisationCheck(nullptr)).at(0);
}

// The scheduler over a bare world whose answers the test sets.
class Reminders : public ::testing::Test {
public:
    Reminders() {
        eng::Scene& scene = rt->Scenes().Persistent();
        scene.CreateObject("EventManager").AddComponent<Orlu::Events::EventManager>();
        Caramora::LocalNotificationServices s;
        s.events = &Orlu::Events::EventManager::Instance();
        s.push = [this] { return &push; };
        s.utcNow = [this] { return rt.Clock().UtcNow(); };
        s.allowed = [this] { return allowed; };
        s.responded = [this] { return responded; };
        s.setAnswer = [this](bool answer) {
            allowed = answer;
            responded = true;
        };
        s.contractLevel = [this] { return contractLevel; };
        s.table = {Row("ACCIDENT_REPORT"), Row("SUGAR_OVERDRIVE"), Row("TROPHY_REWARD"),
                   Row("SOMETHING_ELSE")};
        s.nextAccident = [this] { return Caramora::AccidentForecast{accidentIn, "ACCIDENT/IN_PROGRESS"}; };
        s.sugarSecondsUntilFull = [this] { return sugarUntilFull; };
        s.sugarUsedShare = [this] { return sugarUsed; };
        s.viewedLeaderboard = [this] { return viewed; };
        s.competitionResetSeconds = [this] { return resetIn; };
        s.trophySecondsBeforeHour = 600;
        s.translate = [](const std::string& key) { return "t:" + key; };
        s.ask = [this](Caramora::NoticePopup question) { questions.push_back(std::move(question)); };
        s.loadTimers = [this] { return saved; };
        s.saveTimers = [this](const NotificationFireTimers& timers) {
            saved = timers;
            ++saves;
        };
        manager = &scene.CreateObject("Reminders").AddComponent<LocalNotificationManager>(std::move(s));
        rt.Frames(1);
    }

    // Delay in seconds of the posted reminder whose title key is `uid`'s, or -1e9 when none.
    double DelayOf(const std::string& titleKey) {
        for (const nlohmann::json& request : push.posted)
            if (request["contents"]["en"] == "t:" + titleKey) return SecondsAfterNow(request["send_after"]);
        return -1e9;
    }
    double SecondsAfterNow(const std::string& sendAfter) {
        int y, mo, d, h, mi, sec;
        std::sscanf(sendAfter.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &sec);
        return eng::DateTime::FromCivil(y, mo, d, h, mi, sec).SecondsSince(rt.Clock().UtcNow());
    }

    TestRuntime rt;
    FakePush push;
    LocalNotificationManager* manager = nullptr;
    bool allowed = true, responded = true, viewed = true;
    int contractLevel = 4;
    long long accidentIn = 300;
    float sugarUntilFull = 90, sugarUsed = 0.95f;
    int resetIn = 1800;
    std::vector<Caramora::NoticePopup> questions;
    NotificationFireTimers saved;
    int saves = 0;
};

TEST(SendAfterTime, IsOneFixedFormInUtc) {
    EXPECT_EQ(Caramora::SendAfterTime::Format(eng::DateTime::FromCivil(2026, 12, 23, 10, 0, 0)),
              "2026-12-23 10:00:00 GMT+0000");
    EXPECT_EQ(Caramora::SendAfterTime::Format(eng::DateTime::FromCivil(2027, 3, 4, 5, 6, 7)),
              "2027-03-04 05:06:07 GMT+0000");
}

TEST_F(Reminders, LeavingPostsEachKindWithItsDelay) {
    manager->ApplicationQuitSetupPushNotifications();
    ASSERT_EQ(push.posted.size(), 3u);
    // Whole seconds: the clock's fraction is dropped in the text.
    EXPECT_NEAR(DelayOf("ACCIDENTS/PUSH/TITLE"), 300, 1);
    EXPECT_NEAR(DelayOf("SUGAR_OVERDRIVE/TITLE"), 90, 1);
    EXPECT_NEAR(DelayOf("TROPHY_REWARD/TITLE"), 1800 - 600, 1);
    const nlohmann::json& accident = push.posted[0];
    EXPECT_EQ(accident["subtitle"]["en"], "t:ACCIDENT/IN_PROGRESS");
    EXPECT_EQ(accident["include_player_ids"], nlohmann::json::array({"player-1"}));
    EXPECT_EQ(manager->RemindersPosted().size(), 3u);
    EXPECT_EQ(saves, 1);
}

TEST_F(Reminders, EachKindWaitsForItsConditions) {
    struct Case {
        const char* what;
        std::function<void(Reminders&)> set;
        const char* missingTitle;
    };
    const Case cases[] = {
        {"more than a tenth of the storage left", [](Reminders& r) { r.sugarUsed = 0.9f; },
         "SUGAR_OVERDRIVE/TITLE"},
        {"the storage is not refilling", [](Reminders& r) { r.sugarUntilFull = 0; }, "SUGAR_OVERDRIVE/TITLE"},
        {"the leaderboards not opened", [](Reminders& r) { r.viewed = false; }, "TROPHY_REWARD/TITLE"},
        {"the reset nearer than the warning", [](Reminders& r) { r.resetIn = 600; }, "TROPHY_REWARD/TITLE"},
    };
    for (const Case& c : cases) {
        Reminders& r = *this;
        r.push.posted.clear();
        r.saved = {};
        manager->LoadFireTimers();
        r.sugarUsed = 0.95f, r.sugarUntilFull = 90, r.viewed = true, r.resetIn = 1800;
        c.set(r);
        manager->ApplicationQuitSetupPushNotifications();
        EXPECT_EQ(push.posted.size(), 2u) << c.what;
        EXPECT_EQ(DelayOf(c.missingTitle), -1e9) << c.what;
    }
}

TEST_F(Reminders, LeavingTwiceWithinAMinutePostsEachKindOnceUnlessTheFirstWasDue) {
    manager->ApplicationQuitSetupPushNotifications();
    rt.Frames(30, 1.0);
    manager->ApplicationQuitSetupPushNotifications();
    EXPECT_EQ(push.posted.size(), 3u);
    // An overdue accident is delivered at once, so the next leave posts it again.
    push.posted.clear();
    saved = {};
    manager->LoadFireTimers();
    accidentIn = -5;
    manager->ApplicationQuitSetupPushNotifications();
    rt.Frames(1, 1.0);
    manager->ApplicationQuitSetupPushNotifications();
    EXPECT_EQ(push.posted.size(), 4u);
    EXPECT_LE(DelayOf("ACCIDENTS/PUSH/TITLE"), 0);
}

TEST_F(Reminders, RefusedRemindersPostNothingAndWriteNoTimers) {
    allowed = false;
    manager->ApplicationQuitSetupPushNotifications();
    EXPECT_TRUE(push.posted.empty());
    EXPECT_EQ(saves, 0);
}

TEST_F(Reminders, WithoutASubscriptionTheTimersAreStillSetAndSaved) {
    push.subscribed = false;
    manager->ApplicationQuitSetupPushNotifications();
    EXPECT_TRUE(push.posted.empty());
    EXPECT_TRUE(manager->RemindersPosted().empty());
    EXPECT_EQ(saves, 1);
    EXPECT_GT(saved.NextAccidentExpireTime, rt.Clock().UtcNow());
    // Once subscribed, nothing comes before those times have passed.
    push.subscribed = true;
    manager->ApplicationQuitSetupPushNotifications();
    EXPECT_TRUE(push.posted.empty());
}

TEST_F(Reminders, TheQuestionComesOncePerRunFromTheThirdContractUntilAnswered) {
    responded = false;
    allowed = false;
    contractLevel = 2;
    Orlu::Events::EventManager::Instance().SendEvent(Caramora::EventNames::m_ContractUpgraded);
    rt.Frames(400, 1.0 / 60);
    EXPECT_TRUE(questions.empty());
    contractLevel = 3;
    Orlu::Events::EventManager::Instance().SendEvent(Caramora::EventNames::m_ContractUpgraded);
    rt.Frames(240, 1.0 / 60);
    EXPECT_TRUE(questions.empty()) << "asked before the five seconds";
    rt.Frames(90, 1.0 / 60);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].titleKey, "POPUPS/REQ_NOTIFICATION_TITLE");
    // The system's prompt has the last word.
    push.systemAnswer = false;
    questions[0].onConfirm();
    EXPECT_TRUE(responded);
    EXPECT_FALSE(allowed);
    Orlu::Events::EventManager::Instance().SendEvent(Caramora::EventNames::m_ContractUpgraded);
    responded = false;
    Orlu::Events::EventManager::Instance().SendEvent(Caramora::EventNames::m_ContractUpgraded);
    rt.Frames(400, 1.0 / 60);
    EXPECT_EQ(questions.size(), 1u);
}

TEST_F(Reminders, PausingOrResumingClearsTheTray) {
    const int before = push.clears;
    rt->Pause(true);
    rt->Pause(false);
    EXPECT_EQ(push.clears, before + 2);
}

}  // namespace
