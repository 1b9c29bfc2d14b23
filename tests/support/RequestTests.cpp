#include <gtest/gtest.h>

#include <map>

#include "engine/core/Object.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/support/CaramoraBuildVersionCheck.h"
#include "src/support/FeedbackCheckManager.h"
#include "src/support/RateThisAppManager.h"
#include "tests/common/TestRuntime.h"

namespace {

using Caramora::CaramoraBuildVersionCheck;
using Caramora::NoticePopup;
using testing_support::TestRuntime;

class Recorder : public Caramora::IInGameNotifier {
public:
    void ShowNotification(Caramora::CRDataTypes::eIngameNotificationTypes type,
                          std::function<void()> pressed) override {
        types.push_back(type);
        press = std::move(pressed);
    }
    std::vector<Caramora::CRDataTypes::eIngameNotificationTypes> types;
    std::function<void()> press;
};

// The requests over a bare world: contract levels reached one after another.
class Requests : public ::testing::Test {
protected:
    Requests() {
        eng::Scene& scene = rt->Scenes().Persistent();
        scene.CreateObject("EventManager").AddComponent<Orlu::Events::EventManager>();
        Caramora::SupportServices s;
        s.events = &Orlu::Events::EventManager::Instance();
        s.notifier = &notices;
        s.contractLevel = [this] { return level; };
        s.gameVar = [this](const char* uid) -> std::optional<int> {
            const auto it = vars.find(uid);
            return it == vars.end() ? std::nullopt : std::optional<int>(it->second);
        };
        s.ask = [this](NoticePopup popup) { asked.push_back(std::move(popup)); };
        s.openFeedback = [this] { ++feedbackOpened; };
        s.openStoreListing = [this] { ++storeOpened; };
        s.rated = [this] { return rated; };
        s.setRated = [this] { rated = true; };
        eng::Object& object = scene.CreateObject("Support");
        object.AddComponent<Caramora::FeedbackCheckManager>(s);
        object.AddComponent<Caramora::RateThisAppManager>(s);
        rt.Frames(1);
    }
    void Reach(int contractLevel) {
        level = contractLevel;
        Orlu::Events::EventManager::Instance().SendEvent(Caramora::EventNames::m_ContractUpgraded);
    }
    std::vector<std::string> TitlesAsked() const {
        std::vector<std::string> titles;
        for (const NoticePopup& popup : asked) titles.push_back(popup.titleKey);
        return titles;
    }

    TestRuntime rt;
    Recorder notices;
    int level = 1;
    std::map<std::string, int> vars{{"UID_FEEDBACK_CONTRACT_POPUP_REQUIREMENT_1", 4},
                                    {"UID_FEEDBACK_CONTRACT_POPUP_REQUIREMENT_2", 8},
                                    {"UID_FEEDBACK_CONTRACT_NOTIFICATION_REQUIREMENT_1", 5},
                                    {"UID_FEEDBACK_CONTRACT_NOTIFICATION_REQUIREMENT_2", 10},
                                    {"UID_RATE_THIS_APP_CONTRACT_REQUIREMENT_1", 3},
                                    {"UID_RATE_THIS_APP_CONTRACT_REQUIREMENT_2", 9}};
    std::vector<NoticePopup> asked;
    int feedbackOpened = 0, storeOpened = 0;
    bool rated = false;
};

TEST_F(Requests, TheRatingComesAgainAtTheSecondLevelAfterADecline) {
    Reach(3);
    ASSERT_EQ(TitlesAsked(), std::vector<std::string>{"POPUPS/RATE_THIS_APP/TITLE"});
    asked[0].onCancel ? asked[0].onCancel() : void();  // declined: nothing changes
    for (int l = 4; l <= 9; ++l) Reach(l);
    const auto titles = TitlesAsked();
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "POPUPS/RATE_THIS_APP/TITLE"), 2);
    // Accepted now: the store opens, and no level asks again.
    asked.back().onConfirm();
    EXPECT_EQ(storeOpened, 1);
    EXPECT_TRUE(rated);
    asked.clear();
    vars["UID_RATE_THIS_APP_CONTRACT_REQUIREMENT_2"] = 11;
    Reach(11);
    EXPECT_TRUE(asked.empty());
}

TEST_F(Requests, AcceptingTheFirstRatingSuppressesTheSecond) {
    Reach(3);
    asked.at(0).onConfirm();
    asked.clear();
    Reach(9);
    EXPECT_TRUE(asked.empty());
}

TEST_F(Requests, FeedbackIsAskedByPopupAtSomeLevelsAndByANoticeAtOthers) {
    Reach(4);
    ASSERT_EQ(TitlesAsked(), std::vector<std::string>{"POPUPS/FEEDBACK_REQUEST/TITLE"});
    asked[0].onConfirm();
    EXPECT_EQ(feedbackOpened, 1);
    asked.clear();
    Reach(5);
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(notices.types.size(), 1u);
    EXPECT_EQ(notices.types[0], Caramora::CRDataTypes::eIngameNotificationTypes::eFeedbackRequest);
    notices.press();
    EXPECT_EQ(TitlesAsked(), std::vector<std::string>{"POPUPS/FEEDBACK_REQUEST/TITLE"});
    Reach(6);
    EXPECT_EQ(notices.types.size(), 1u);
}

TEST(BuildVersionGate, TheListIsASubstringTest) {
    struct Case {
        const char* list;
        const char* version;
        bool blocked;
    };
    const Case cases[] = {{"1.2.5, 1.3", "1.2", true},
                          {"1.2.5, 1.3", "1.3", true},
                          {"1.2.5, 1.3", "1.4", false},
                          {"", "1.2", false},
                          {"0.1.0", "0.1.0", true}};
    for (const Case& c : cases)
        EXPECT_EQ(CaramoraBuildVersionCheck::IsBlocked(c.list, c.version), c.blocked)
            << c.list << " / " << c.version;
}

TEST(BuildVersionGate, BlocksOncePerBootAfterTheBootAndTheTitleData) {
    // Before the runtime, which outlives none of what its objects call.
    std::optional<std::string> list;
    std::function<void()> titleData;
    int asked = 0, hidden = 0, quit = 0, store = 0;
    TestRuntime rt;
    eng::Scene& scene = rt->Scenes().Persistent();
    scene.CreateObject("EventManager").AddComponent<Orlu::Events::EventManager>();
    Caramora::VersionGateServices s;
    s.events = &Orlu::Events::EventManager::Instance();
    s.version = "0.1.0";
    s.unsupportedBuilds = [&list] { return list; };
    s.onTitleData = [&titleData](std::function<void()> call) { titleData = std::move(call); };
    s.hideTopBarButtons = [&hidden] { ++hidden; };
    s.ask = [&asked](NoticePopup popup) {
        ++asked;
        popup.onConfirm();
    };
    s.openStoreListing = [&store] { ++store; };
    s.quit = [&quit] { ++quit; };
    scene.CreateObject("Gate").AddComponent<CaramoraBuildVersionCheck>(s);
    rt.Frames(2);
    list = "0.0.9, 0.1.0";
    ASSERT_TRUE(titleData);
    titleData();
    rt.Frames(2);
    EXPECT_EQ(asked, 0) << "waits for the boot";
    Orlu::Events::EventManager::Instance().SendEvent(Caramora::EventNames::m_PreloaderFinished);
    rt.Frames(2);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(store, 1);
    EXPECT_EQ(quit, 1);
    titleData();
    rt.Frames(2);
    EXPECT_EQ(asked, 1);
}

}  // namespace
