// The golden rams' saved timetable and the share of trees and animals shown.

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "src/interaction/ChargeAction.h"
#include "src/interaction/RamAction.h"
#include "src/world/GoldenRamSchedule.h"
#include "src/world/SceneryDensity.h"
#include "tests/common/TestRuntime.h"
#include "tests/world/FixedSceneryRandom.h"

namespace {

using Caramora::GoldenRamSchedule;
using Caramora::RamAction;
using Caramora::RamData;
using testing_support::TestRuntime;

constexpr float kHour = 3600;

class GoldenRamTest : public ::testing::Test {
protected:
    void Rams(int count) {
        rt->Scenes().Register("Tests/Rams", [this, count](eng::Scene& s) {
            for (int i = 0; i < count; ++i)
                s.CreateObject("Ram" + std::to_string(i)).AddComponent<RamAction>(records, random);
        });
        rt->Scenes().LoadScene("Tests/Rams");
    }
    void Update(double secondsFromStart) {
        schedule.Update(&records, RamAction::GetRamActions(),
                        TestRuntime::StartTime().AddSeconds(secondsFromStart));
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const RamAction* r : RamAction::GetRamActions()) shown.push_back(r->gameObject().ActiveSelf());
        return shown;
    }

    TestRuntime rt;
    testing_support::FixedSceneryRandom random;
    std::vector<RamData> records;
    // Spawns an hour to four hours ahead, lives ten hours; the fixed draws give the hour.
    GoldenRamSchedule schedule{{kHour, 4 * kHour, 10 * kHour}, random};
};

TEST_F(GoldenRamTest, ThreeRecordsAreScheduledHandedOutShownWhenDueAndFreedWhenExpired) {
    Rams(3);
    Update(0);
    ASSERT_EQ(records.size(), 3u);
    for (const RamData& r : records) {
        EXPECT_EQ(r.spawnTime, TestRuntime::StartTime().AddSeconds(kHour));
        EXPECT_EQ(r.m_maxLifeTime, 10 * kHour);
    }
    for (const RamAction* r : RamAction::GetRamActions()) EXPECT_TRUE(r->HasRecord());
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    Update(kHour + 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    Update(11 * kHour + 1);  // past spawn + lifetime: freed and hidden
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    for (const RamData& r : records) EXPECT_LT(r.m_maxLifeTime, 0);
    Update(11 * kHour + 2);  // and the next frame schedules them again
    for (const RamData& r : records)
        EXPECT_EQ(r.spawnTime, TestRuntime::StartTime().AddSeconds(12 * kHour + 2));
}

TEST_F(GoldenRamTest, WithFewerRamsThanRecordsTheRestWaitScheduledForARamToBeFree) {
    Rams(1);
    Update(0);
    RamAction* ram = RamAction::GetRamActions().front();
    EXPECT_EQ(ram->RecordIndex(), 0);
    // The second record is scheduled and waits for a ram; the pass ends there, leaving the third free.
    EXPECT_GT(records[1].m_maxLifeTime, 0);
    EXPECT_LT(records[2].m_maxLifeTime, 0);
    Update(kHour + 1);
    ASSERT_TRUE(ram->gameObject().ActiveSelf());
    ram->OnInteract();  // a tap frees the ram's record
    EXPECT_FALSE(ram->HasRecord());
    EXPECT_LT(records[0].m_maxLifeTime, 0);
    Update(kHour + 2);
    EXPECT_EQ(ram->RecordIndex(), 0);  // the freed record is scheduled again and handed back first
    EXPECT_EQ(records[0].spawnTime, TestRuntime::StartTime().AddSeconds(2 * kHour + 2));
    EXPECT_FALSE(ram->gameObject().ActiveSelf());
    EXPECT_EQ(records[1].spawnTime, TestRuntime::StartTime().AddSeconds(kHour));  // untouched
}

TEST_F(GoldenRamTest, AfterALongAbsenceADueRecordShowsAndAnExpiredOneIsScheduledAfresh) {
    const auto start = TestRuntime::StartTime();
    records = {{start.AddSeconds(-2 * kHour), 10 * kHour},   // due two hours ago, still alive
               {start.AddSeconds(-30 * kHour), 10 * kHour},  // ran out long ago
               {start.AddSeconds(2 * kHour), 10 * kHour}};   // not yet due
    Rams(3);
    Update(0);
    const std::vector<RamAction*> rams = RamAction::GetRamActions();
    std::vector<bool> shownByRecord(3);
    for (const RamAction* r : rams)
        if (r->HasRecord())
            shownByRecord[static_cast<std::size_t>(r->RecordIndex())] = r->gameObject().ActiveSelf();
    EXPECT_EQ(shownByRecord, (std::vector<bool>{true, false, false}));
    EXPECT_LT(records[1].m_maxLifeTime, 0);
    Update(1);
    EXPECT_EQ(records[1].spawnTime, start.AddSeconds(kHour + 1));
    EXPECT_EQ(records[0].spawnTime, start.AddSeconds(-2 * kHour));
}

TEST_F(GoldenRamTest, ATapWithoutARecordPaysNothingAndAMalformedScheduleIsLeftAlone) {
    Rams(1);
    RamAction* ram = RamAction::GetRamActions().front();
    ram->OnInteract();
    EXPECT_TRUE(records.empty());
    records.resize(4);
    Update(0);
    EXPECT_FALSE(ram->HasRecord());
    schedule.Update(nullptr, RamAction::GetRamActions(), TestRuntime::StartTime());
}

// Trees and animals: all stand as placed while the setting is 0; once it has moved, a change back
// to 0 shows exactly half; trees the tutorial needs never change.
TEST(SceneryDensity, ShowsTheShareTheSettingAsksForAndLeavesTutorialTreesAlone) {
    TestRuntime rt;
    testing_support::FixedSceneryRandom random;
    std::vector<eng::Handle<eng::Object>> trees;
    rt->Scenes().Register("Tests/Trees", [&trees](eng::Scene& s) {
        for (int i = 0; i < 10; ++i) {
            eng::Object& tree = s.CreateObject("Tree" + std::to_string(i));
            tree.AddComponent<Caramora::ChargeAction>().m_requiredForFtue = i == 9;
            trees.emplace_back(&tree);
        }
    });
    rt->Scenes().LoadScene("Tests/Trees");
    Caramora::SceneryDensity animals(trees, /*keepTutorialObjects=*/false);
    animals.Apply(0, random);
    EXPECT_EQ(animals.ShownCount(), 10);  // as placed
    animals.Apply(0.5f, random);          // ⌊1.5 × 0.5 × 10⌋
    EXPECT_EQ(animals.ShownCount(), 7);
    animals.Apply(0, random);
    EXPECT_EQ(animals.ShownCount(), 5);

    Caramora::SceneryDensity density(trees, /*keepTutorialObjects=*/true);
    density.Apply(-0.9f, random);  // ⌊0.1 × 0.5 × 10⌋ = 0, but the tutorial's tree is not touched
    EXPECT_EQ(density.ShownCount(), trees[9]->ActiveSelf() ? 1 : 0);
    const bool tutorialTree = trees[9]->ActiveSelf();
    density.Apply(0.9f, random);
    density.Apply(-0.5f, random);
    EXPECT_EQ(trees[9]->ActiveSelf(), tutorialTree);
}

}  // namespace
