// What the quests and jobs pages list: achieved quests before those under way (five rows unless more
// are achieved), jobs by status, and one locked slot for each job a later contract opens.

#include <gtest/gtest.h>

#include "src/quests/FullScreenSubMenuJobs.h"
#include "src/quests/FullScreenSubMenuQuests.h"
#include "tests/quests/QuestWorld.h"

using Caramora::FullScreenSubMenuJobs;
using Caramora::FullScreenSubMenuQuests;
using quest_tests::MakeQuest;
using quest_tests::QuestWorld;
using quest_tests::Type;

namespace {

std::vector<std::string> Uids(const std::vector<Caramora::Quest>& quests) {
    std::vector<std::string> uids;
    for (const auto& q : quests) uids.push_back(q.m_uid);
    return uids;
}

TEST(QuestPages, AchievedQuestsComeFirstAndFillTheListBeforeThoseUnderWay) {
    QuestWorld w;
    w.Stats().Values().m_lifeTimeNumberOfTouches = 10;
    std::vector<Caramora::Quest> quests;
    for (const char* uid : {"OPEN_1", "DONE_1", "OPEN_2", "OPEN_3", "OPEN_4", "OPEN_5"})
        quests.push_back(MakeQuest(uid, Type::TAPS, std::string(uid).starts_with("DONE") ? 5 : 100));
    w.Quests().UseQuests(quests);
    w.Quests().UpdateQuests();
    EXPECT_EQ(Uids(FullScreenSubMenuQuests::ShownQuests(w.Quests())),
              (std::vector<std::string>{"DONE_1", "OPEN_1", "OPEN_2", "OPEN_3", "OPEN_4"}));

    quests.clear();
    for (int i = 0; i < 6; ++i) quests.push_back(MakeQuest("DONE_" + std::to_string(i), Type::TAPS, 5));
    quests.push_back(MakeQuest("OPEN", Type::TAPS, 100));
    w.Quests().UseQuests(quests);
    w.Quests().UpdateQuests();
    EXPECT_EQ(FullScreenSubMenuQuests::ShownQuests(w.Quests()).size(), 6u);
}

TEST(JobPages, JobsShowRunningFirstThenLockedSlotsUntilTheLastContract) {
    QuestWorld w;
    w.Frames(1);
    w.Jobs().QuestActivated(1);
    EXPECT_EQ(FullScreenSubMenuJobs::ShownOrder(w.Jobs()), (std::vector<int>{1, 0}));
    const int last = w.Data().GetNumberOfTierUnlocks() - 1;
    EXPECT_TRUE(FullScreenSubMenuJobs::LockedSlotLevels(w.Data(), last).empty());
    // The second contract opens one job: the first slot it shows is labelled with its level, 2.
    const std::vector<int> levels = FullScreenSubMenuJobs::LockedSlotLevels(w.Data(), 0);
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.front(), 2);
    int total = 0;
    for (int i = 1; i <= last; ++i) total += w.Data().GetCopyContractByIndex(i)->GetJobsUnlocked();
    EXPECT_EQ(static_cast<int>(levels.size()), total);
}

}  // namespace
