#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/notifications/IngameNotificationManager.h"
#include "src/notifications/IngameNotificationPool.h"
#include "tests/common/TestRuntime.h"

namespace {

using Caramora::IngameNotificationEntry;
using Caramora::IngameNotificationManager;
using Caramora::SoundClips;
using Caramora::SugarReserveState;
using Type = Caramora::CRDataTypes::eIngameNotificationTypes;
using testing_support::TestRuntime;

constexpr int kPoolSize = 5;

void ButtonTemplate(eng::Object& root) {
    auto& button = root.AddComponent<eng::ui::Button>();
    auto& entry = root.AddComponent<IngameNotificationEntry>();
    entry.m_button = &button;
    entry.m_ButtonImage = &root.AddComponent<eng::ui::Image>();
    eng::Object& counter = root.CreateChild("Counter");
    entry.m_counterObject = &counter;
    entry.m_counterText = &counter.AddComponent<eng::ui::Text>();
}

// The column with a bare world behind it: what the watches read is set by the test.
class NoticeColumn : public ::testing::Test {
protected:
    NoticeColumn() {
        eng::Scene& scene = rt->Scenes().Persistent();
        scene.CreateObject("EventManager").AddComponent<Orlu::Events::EventManager>();
        auto& pool = scene.CreateObject("Pool").AddComponent<Caramora::IngameNotificationPool>(
            &ButtonTemplate, kPoolSize);
        Caramora::IngameNotificationServices s;
        s.events = &Orlu::Events::EventManager::Instance();
        s.pool = &pool;
        s.column = &scene.CreateObject("Column");
        s.exportExcess = [this] { return excess; };
        s.nextContractAffordable = [this] { return affordable; };
        s.sugarReserve = [this] { return reserve; };
        s.fullScreenMenuOpen = [this] { return menuOpen; };
        s.contractLevel = [] { return 1; };
        s.playSound = [this](SoundClips clip) { sounds.push_back(clip); };
        s.openUpgrades = [this](int page) { upgradePages.push_back(page); };
        s.openContract = [this] { ++contractOpens; };
        s.showPopup = [this](Caramora::NoticePopup popup) { popups.push_back(popup.titleKey); };
        manager = &scene.CreateObject("Notices").AddComponent<IngameNotificationManager>(std::move(s));
        rt.Frames(1);
        Orlu::Events::EventManager::Instance().SendEvent(Caramora::EventNames::m_PreloaderFinished);
    }

    int CountOf(Type type) const {
        int n = 0;
        for (const IngameNotificationEntry* e : manager->Shown()) n += e->GetEntryNotificationType() == type;
        return n;
    }
    void Press(Type type) const {
        IngameNotificationEntry* entry = manager->GetFirstEntryOfType(type);
        ASSERT_NE(entry, nullptr);
        entry->Press();
    }
    void ScreenOpened(Type type) const {
        Orlu::Events::EventManager::Instance().SendEvent(Caramora::EventNames::m_UpdateInGameNotifications,
                                                         type);
    }

    TestRuntime rt;
    IngameNotificationManager* manager = nullptr;
    double excess = 0;
    bool affordable = false;
    SugarReserveState reserve;
    bool menuOpen = false;
    std::vector<SoundClips> sounds;
    std::vector<int> upgradePages;
    int contractOpens = 0;
    std::vector<std::string> popups;
};

TEST_F(NoticeColumn, ASecondRaisingCountsOnTheButtonAndKeepsTheFirstAction) {
    std::vector<int> ran;
    for (int raiser = 1; raiser <= 3; ++raiser)
        manager->ShowNotificationByType(Type::eQuestComplete, [&ran, raiser] { ran.push_back(raiser); });
    ASSERT_EQ(manager->Shown().size(), 1u);
    IngameNotificationEntry* entry = manager->Shown().front();
    EXPECT_EQ(entry->Counter(), 3);
    EXPECT_TRUE(entry->m_counterObject.Get()->ActiveSelf());
    EXPECT_EQ(entry->m_counterText.Get()->text, "3");
    entry->Press();
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_TRUE(manager->Shown().empty());
    // Back in the pool the button is idle and a press does nothing.
    EXPECT_EQ(entry->GetEntryNotificationType(), Type::eDefault);
    entry->Press();
    EXPECT_EQ(ran, std::vector<int>{1});
    // Raised anew, it starts counting from one again.
    manager->ShowNotificationByType(Type::eQuestComplete, {});
    EXPECT_EQ(manager->Shown().front()->Counter(), 1);
    EXPECT_FALSE(manager->Shown().front()->m_counterObject.Get()->ActiveSelf());
}

TEST_F(NoticeColumn, ALostConnectionRaisesOneNoticeThatStaysWhenItReturns) {
    manager->OnInternetConnectionUpdate(false, true);
    manager->OnInternetConnectionUpdate(false, false);
    manager->OnInternetConnectionUpdate(true, false);
    ASSERT_EQ(CountOf(Type::eNoInternet), 1);
    EXPECT_EQ(manager->GetFirstEntryOfType(Type::eNoInternet)->Counter(), 1);
    Press(Type::eNoInternet);
    EXPECT_EQ(popups, std::vector<std::string>{"POPUPS/NO_CONNECTION/TITLE"});
}

TEST_F(NoticeColumn, NoticesComeSilentlyOverAFullScreenMenu) {
    manager->ShowNotificationByType(Type::eQuestComplete, {});
    menuOpen = true;
    manager->ShowNotificationByType(Type::eCheckinComplete, {});
    EXPECT_EQ(sounds, std::vector<SoundClips>{SoundClips::EventsQuestComplete});
    EXPECT_EQ(manager->Shown().size(), 2u);
}

TEST_F(NoticeColumn, TheTransportNoticeSurvivesPressesUntilProductionFitsTheLimit) {
    excess = 12;
    rt.Frames(1);  // the watch's first run is at once
    ASSERT_EQ(CountOf(Type::eTransportLimitReached), 1);
    for (int i = 0; i < 3; ++i) Press(Type::eTransportLimitReached);
    EXPECT_EQ(upgradePages, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(CountOf(Type::eTransportLimitReached), 1);
    // Still over: the watch does not add a second button or count up.
    rt.Frames(150, 1.0 / 30);
    EXPECT_EQ(manager->GetFirstEntryOfType(Type::eTransportLimitReached)->Counter(), 1);
    excess = 0;
    rt.Frames(70, 1.0 / 30);
    EXPECT_EQ(CountOf(Type::eTransportLimitReached), 0);
    // Opening the upgrades group takes it away too.
    excess = 3;
    rt.Frames(70, 1.0 / 30);
    ASSERT_EQ(CountOf(Type::eTransportLimitReached), 1);
    ScreenOpened(Type::eTransportLimitReached);
    EXPECT_EQ(CountOf(Type::eTransportLimitReached), 0);
}

TEST_F(NoticeColumn, AFullPoolDropsTheNewNoticeAndItsAction) {
    const Type kinds[] = {Type::eQuestComplete, Type::eCheckinComplete, Type::eNoInternet,
                          Type::eFeedbackRequest, Type::eSoftCurrencyEarnedPopup};
    for (Type kind : kinds) manager->ShowNotificationByType(kind, {});
    ASSERT_EQ(manager->Shown().size(), static_cast<size_t>(kPoolSize));
    eng::CapturingLogSink log;
    bool droppedRan = false;
    manager->ShowNotificationByType(Type::eCheckinTimerReset, [&droppedRan] { droppedRan = true; });
    EXPECT_EQ(manager->Shown().size(), static_cast<size_t>(kPoolSize));
    EXPECT_FALSE(manager->IsNotificationOfTypeShowing(Type::eCheckinTimerReset));
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().back().text, "IngameNotificationManager Couldn't get a free notification");
    for (IngameNotificationEntry* entry : manager->Shown()) entry->Press();
    EXPECT_FALSE(droppedRan);
    // The column shows oldest first, and a freed button takes the next notice at the end.
    manager->ShowNotificationByType(Type::eQuestComplete, {});
    manager->ShowNotificationByType(Type::eCheckinTimerReset, {});
    ASSERT_EQ(manager->Shown().size(), 2u);
    EXPECT_EQ(manager->Shown().back()->GetEntryNotificationType(), Type::eCheckinTimerReset);
}

TEST_F(NoticeColumn, TheContractNoticeComesOncePerContract) {
    affordable = true;
    rt.Frames(1);
    ASSERT_EQ(CountOf(Type::eContractAfford), 1);
    EXPECT_EQ(sounds.back(), SoundClips::UiContractReady);
    // The player opens the popup and does not buy.
    ScreenOpened(Type::eContractAfford);
    rt.Frames(200, 1.0 / 30);
    EXPECT_EQ(CountOf(Type::eContractAfford), 0);
    Orlu::Events::EventManager::Instance().SendEvent(Caramora::EventNames::m_ContractUpgraded);
    rt.Frames(70, 1.0 / 30);
    ASSERT_EQ(CountOf(Type::eContractAfford), 1);
    Press(Type::eContractAfford);
    EXPECT_EQ(contractOpens, 1);
    EXPECT_EQ(CountOf(Type::eContractAfford), 0);
}

TEST_F(NoticeColumn, TheSugarNoticeFollowsTheStorage) {
    struct Step {
        SugarReserveState reserve;
        bool shownAfter;
    };
    const Step steps[] = {
        {{true, true, 1.0f}, false},    // refilling, still empty: no notice
        {{true, false, 1.0f}, true},    // empty and not refilling
        {{false, true, 0.97f}, true},   // refilling, above 95 % used: stays
        {{false, true, 0.95f}, true},   // at the line: stays
        {{false, true, 0.94f}, false},  // below: goes
    };
    for (const Step& step : steps) {
        reserve = step.reserve;
        manager->CheckIfSugarReserveEmpty();
        EXPECT_EQ(CountOf(Type::eSugarOverdriveReached), step.shownAfter ? 1 : 0)
            << "used " << step.reserve.fillRatio << (step.reserve.recovering ? " refilling" : "");
    }
    reserve = {true, false, 1.0f};
    manager->CheckIfSugarReserveEmpty();
    Press(Type::eSugarOverdriveReached);
    EXPECT_EQ(popups, std::vector<std::string>{"POPUPS/DEPLETED_SUGUAR_STORAGE/TITLE"});
    // A contract change clears it.
    manager->CheckIfSugarReserveEmpty();
    Orlu::Events::EventManager::Instance().SendEvent(Caramora::EventNames::m_ContractUpgraded);
    EXPECT_EQ(CountOf(Type::eSugarOverdriveReached), 0);
}

}  // namespace
