#include <gtest/gtest.h>

#include <set>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "src/persistence/PlayerStorage.h"
#include "src/staff/AccidentManager.h"
#include "src/ui/PlaceholderMenus.h"
#include "tests/economy/EconomyWorld.h"

namespace {

using Caramora::AccidentDataTypes;
using Caramora::AccidentManager;
using economy_tests::EconomyWorld;

// Builds a record with just an id and a delay range in seconds. Equal bounds make the draw
// predictable, so a test can check the factor alone.
AccidentDataTypes Record(int minSeconds, int maxSeconds) {
    AccidentDataTypes record;
    record.m_uid = "UID_TEST";
    record.m_baseRateMin = minSeconds;
    record.m_baseRateMax = maxSeconds;
    return record;
}

TEST(AccidentSchedule, TheStaffFactorStretchesOrShortensTheDelay) {
    struct Case {
        float modifier;
        int expected;
    };
    // A factor of 0 leaves the 600 s alone, a positive one divides and a negative one multiplies
    // by its size: 600 / 0.5 = 1200, 600 * 0.5 = 300, 600 / 2 = 300, 600 * 100 = 60000. At 100 the
    // result would be 6 s, which the lower limit raises to 20.
    for (const Case& c :
         std::vector<Case>{{0, 600}, {0.5f, 1200}, {-0.5f, 300}, {2.0f, 300}, {100, 20}, {-100, 60000}})
        EXPECT_EQ(AccidentManager::DrawDelay(Record(600, 600), c.modifier), c.expected) << c.modifier;
    // The upper bound is exclusive, yet the cases above show that equal bounds still give that
    // value. The draw is random, so it is repeated to give a wrong bound a chance to show.
    for (int i = 0; i < 50; ++i) {
        const int delay = AccidentManager::DrawDelay(Record(100, 200), 0);
        EXPECT_GE(delay, 100);
        EXPECT_LT(delay, 200);
    }
    // The limit also holds without a factor: a draw of 1 to 4 s comes out as 20.
    EXPECT_EQ(AccidentManager::DrawDelay(Record(1, 5), 0), 20);
}

TEST(AccidentSchedule, TheLastRecordIsNeverPickedAndTheScheduleIsSaved) {
    EconomyWorld world;
    const auto& table = world.Data().GetCopyOfAccidentData();
    // With the last record excluded from the draw, at least two are needed for one to be left to
    // pick.
    ASSERT_GE(table.size(), 2u);
    std::set<std::string> picked;
    for (int i = 0; i < 60; ++i) {
        world.Accidents().ForceNewAccident();
        picked.insert(world.Accidents().GetCurrentAccident().Uid());
        EXPECT_GE(world.Accidents().GetTimeUntilNextAccident(), AccidentManager::kMinAccidentDelaySeconds);
    }
    EXPECT_FALSE(picked.count(table.back().Uid()));
    const auto when = world.Accidents().GetTimeWhenNextAccident();
    const std::string uid = world.Accidents().GetCurrentAccident().Uid();
    // The due time is compared as an absolute moment, so the 5 s away must not shift it.
    world.Restart(5);
    EXPECT_EQ(world.Accidents().GetTimeWhenNextAccident(), when);
    EXPECT_EQ(world.Accidents().GetCurrentAccident().Uid(), uid);
}

TEST(AccidentSchedule, AnAccidentStrikesOnTimeAndLastsUntilConfirmed) {
    EconomyWorld world;
    const auto remaining = world.Accidents().GetTimeUntilNextAccident();
    // Stops about a second before the due time, so the two further frames below cross it.
    world.Frames(static_cast<int>(remaining) - 1, 1.0);
    EXPECT_FALSE(AccidentManager::m_IsAccidentActive);
    world.Frames(2, 1.0);
    ASSERT_EQ(world.TopMenu(), "AccidentPopup");
    EXPECT_TRUE(AccidentManager::m_IsAccidentActive);
    auto* popup = dynamic_cast<Caramora::AccidentPopup*>(world.Menus().GetTopMenu());
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->m_PopupArgs->body.find("<sprite=4>"), std::string::npos);
    // Ten minutes with the popup open do not end the accident; while the game runs it waits for
    // the confirmation.
    world.Frames(600, 1.0);
    EXPECT_TRUE(AccidentManager::m_IsAccidentActive);
    popup->OnConfirmClicked();
    EXPECT_FALSE(AccidentManager::m_IsAccidentActive);
    EXPECT_GE(world.Accidents().GetTimeUntilNextAccident(), AccidentManager::kMinAccidentDelaySeconds);
}

TEST(AccidentSchedule, AnAccidentOlderThanItsResolveTimeShowsAsResolved) {
    EconomyWorld world;
    const int resolve = world.Accidents().GetCurrentAccident().AutoResolveTime();
    // The absence covers the wait, the resolve time and 100 s more. The player still gets the
    // popup on return, but the accident is already over.
    world.Restart(world.Accidents().GetTimeUntilNextAccident() + resolve + 100.0);
    EXPECT_EQ(world.TopMenu(), "AccidentPopup");
    EXPECT_FALSE(AccidentManager::m_IsAccidentActive);
}

TEST(AccidentSchedule, NoAccidentDuringTheTutorial) {
    EconomyWorld world;
    world.Menus().SetTutorialFinishedQuery([] { return false; });
    const auto first = world.Accidents().GetTimeWhenNextAccident();
    // Runs past the due time. The accident is put off to a later moment instead of being shown, so
    // it does not strike the instant the tutorial ends.
    world.Frames(static_cast<int>(world.Accidents().GetTimeUntilNextAccident()) + 2, 1.0);
    EXPECT_EQ(world.TopMenu(), "");
    EXPECT_FALSE(AccidentManager::m_IsAccidentActive);
    EXPECT_GT(world.Accidents().GetTimeWhenNextAccident(), first);
}

TEST(AccidentSchedule, AnEmptyTableLeavesAHarmlessRecord) {
    EconomyWorld world;
    world.Data().GetCopyOfAccidentData().clear();
    Orlu::PlayerStorage::Remove(AccidentManager::kAccidentToDisplay);  // what the first save kept
    eng::CapturingLogSink log;
    auto& fresh =
        eng::Runtime::Get().Scenes().ActiveScene()->CreateObject("Fresh").AddComponent<AccidentManager>();
    fresh.PreloaderFinished();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "AccidentManager has no accident data"));
    EXPECT_EQ(fresh.GetCurrentAccident().AutoResolveTime(), 0);
    EXPECT_DOUBLE_EQ(fresh.GetCurrentAccident().BaseProductionModifierPercentage(), 0);
}

}  // namespace
