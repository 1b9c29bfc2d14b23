// The jobs board: the loot-table draw, one running job at a time, jobs that run on while the game is
// closed, collecting, and the money multiplier a job's uid fixes.

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "tests/quests/QuestWorld.h"

using Caramora::MiniQuestInstance;
using Caramora::MiniQuestManager;
using Caramora::Rarity;
using Status = MiniQuestInstance::Status;
using quest_tests::QuestWorld;

namespace {

TEST(JobLootTable, TheFirstRarityWhoseRunningSumReachesTheDrawWins) {
    // The table holds running sums, not single weights, so rare covers draws above 0.5 up to 0.75.
    // A draw equal to a limit belongs to the lower rarity: 0.5 is common, 0.5001 is rare. These
    // limits are exact in binary, which makes the edge cases dependable.
    const MiniQuestManager::LootTable table{0.5f, 0.75f, 0.875f, 1.0f};
    const struct {
        float x;
        Rarity rarity;
    } cases[] = {{0.0f, Rarity::COMMON},    {0.5f, Rarity::COMMON},   {0.5001f, Rarity::RARE},
                 {0.75f, Rarity::RARE},     {0.8f, Rarity::EPIC},     {0.875f, Rarity::EPIC},
                 {0.9f, Rarity::LEGENDARY}, {1.0f, Rarity::LEGENDARY}};
    eng::CapturingLogSink log;
    for (const auto& c : cases) EXPECT_EQ(MiniQuestManager::DrawRarity(table, c.x), c.rarity) << c.x;
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST(JobLootTable, WeightsShortOfTheDrawFallBackToCommonWithAnError) {
    eng::CapturingLogSink log;
    // The sums end at 0.9, so a draw of 0.95 passes all four limits and no rarity matches.
    EXPECT_EQ(MiniQuestManager::DrawRarity({0.5f, 0.7f, 0.8f, 0.9f}, 0.95f), Rarity::COMMON);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Disaster, loot table is incorrectly setup!"));
}

class JobBoardTest : public ::testing::Test {
protected:
    // Gives the manager's own list, so tests see its changes at once and can edit a job in place.
    std::vector<MiniQuestInstance>& Board() { return w.Jobs().GetGeneratedJobs(); }
    int CountWith(Status status) {
        int n = 0;
        for (const MiniQuestInstance& job : Board()) n += job.GetStatus() == status ? 1 : 0;
        return n;
    }
    QuestWorld w;
};

// The board is filled by the first frame, which is why the other tests run one before they touch a
// slot. The refresh countdown still stands at its full length after it.
TEST_F(JobBoardTest, TheFirstFrameFillsEverySlot) {
    w.Frames(1);
    EXPECT_EQ(static_cast<int>(Board().size()), w.Jobs().MaxJobs());
    EXPECT_EQ(w.Jobs().MaxJobs(), static_cast<int>(w.GameVar("UID_JOB_BASE_AMOUNT")));
    EXPECT_EQ(CountWith(Status::eAvailable), w.Jobs().MaxJobs());
    EXPECT_GT(w.Sent("RefreshJobUI"), 0);
    EXPECT_EQ(w.Jobs().GetSecondsUntilRefresh(), static_cast<int>(w.GameVar("UID_JOBS_REFRESH_TIME")));
}

TEST_F(JobBoardTest, ARunningJobLocksTheOthersAndKeepsItsSlotThroughAReRoll) {
    w.Frames(1);
    // CheckStart returns nothing when the job may start and a value when it may not; value_or
    // turns the first case into an empty text that can be compared.
    ASSERT_EQ(w.Jobs().CheckStart(1).value_or(""), "");
    w.Jobs().QuestActivated(1);
    EXPECT_EQ(Board()[1].GetStatus(), Status::eActive);
    EXPECT_EQ(CountWith(Status::eLocked), w.Jobs().MaxJobs() - 1);
    EXPECT_TRUE(w.Jobs().CheckStart(0).has_value());
    EXPECT_EQ(w.Stats().GetLifeTimeNumberOfTasksStarted(), 1);

    const std::string running = Board()[1].GetBaseQuest().GetUid();
    // A re-roll replaces the offers but leaves the running job in slot 1, and the new offers
    // arrive locked because that job is still running.
    w.Jobs().GenerateMiniQuests();
    EXPECT_EQ(Board()[1].GetStatus(), Status::eActive);
    EXPECT_EQ(Board()[1].GetBaseQuest().GetUid(), running);
    EXPECT_EQ(CountWith(Status::eLocked), w.Jobs().MaxJobs() - 1);

    // Finishing is enough to unlock the others: slot 0 may start while the reward of slot 1 still
    // waits to be collected.
    w.Jobs().JobFinished(1);
    EXPECT_EQ(Board()[1].GetStatus(), Status::eCollectReady);
    EXPECT_EQ(CountWith(Status::eAvailable), w.Jobs().MaxJobs() - 1);
    EXPECT_FALSE(w.Jobs().CheckStart(0));
}

TEST_F(JobBoardTest, AJobShowsItsTimeLeftAndTheShareDone) {
    w.Frames(1);
    // The length is set before the start to get round numbers. After 60 of 100 seconds, 40 remain
    // and GetTimeRemainPercentage gives 0.6, the share done and not the share left. No frame runs
    // in between, so both values come straight from the clock.
    Board()[0].m_completeTime = 100;
    w.Jobs().QuestActivated(0);
    w.Test().Clock().Advance(60);
    EXPECT_NEAR(Board()[0].GetTimeRemaining(), 40, 1e-6);
    EXPECT_NEAR(Board()[0].GetTimeRemainPercentage(), 0.6, 1e-9);
    EXPECT_FALSE(Board()[0].IsComplete());
    EXPECT_NEAR(w.Jobs().GetClosestTaskToFinishInSeconds(), 40, 1e-6);
}

TEST_F(JobBoardTest, AJobRunsOnWhileTheGameIsClosedAndPaysWhenCollected) {
    w.Frames(1);
    w.Jobs().QuestActivated(0);
    const double reward = Board()[0].GetSoftCurrencyReward();
    const double runningTime = Board()[0].GetCompleteTime();
    // The game stays closed for 5 seconds longer than the job needs, so the job has ended by the
    // first frame after the restart.
    w.Restart(runningTime + 5);
    w.Frames(1);
    ASSERT_EQ(Board()[0].GetStatus(), Status::eCollectReady);
    EXPECT_EQ(CountWith(Status::eAvailable), w.Jobs().MaxJobs() - 1);
    // The reward was fixed when the job started, whatever the factory earns now.
    EXPECT_EQ(Board()[0].GetSoftCurrencyReward(), reward);

    const double money = w.Wallet().GetCurrentStandardCurrencyAmount();
    ASSERT_FALSE(w.Jobs().CheckCollect(0));
    w.Jobs().QuestCollected(0);
    EXPECT_DOUBLE_EQ(w.Wallet().GetCurrentStandardCurrencyAmount(), money + reward);
    // Collecting removes the job from the list, leaving it one short. The frame below does not
    // refill the slot; that waits for a re-roll.
    EXPECT_EQ(static_cast<int>(Board().size()), w.Jobs().MaxJobs() - 1);  // until the next re-roll
    EXPECT_EQ(w.Stats().GetLifeTimeNumberOfTasksCollected(), 1);
    w.Frames(1);
    EXPECT_EQ(static_cast<int>(Board().size()), w.Jobs().MaxJobs() - 1);
}

// Unlike the quotes, the board's re-roll countdown runs on while the game is closed: an absence just
// short of it leaves the board, one as long as it re-rolls the board on the first frame back.
TEST_F(JobBoardTest, TheReRollCountdownRunsOnWhileTheGameIsClosed) {
    const int full = static_cast<int>(w.GameVar("UID_JOBS_REFRESH_TIME"));
    ASSERT_GT(full, 20);
    w.Frames(1);
    w.Restart(full - 10);
    w.Frames(1);
    EXPECT_NEAR(w.Jobs().GetSecondsUntilRefresh(), 10, 1);

    w.Restart(10);
    w.Frames(1);
    EXPECT_EQ(w.Jobs().GetSecondsUntilRefresh(), full)
        << "the board was not re-rolled on the first frame back";
}

// Starting job 0 locks job 1, yet the reward of job 1 still rises on the frame after the factory
// grows. Only the started job keeps the amount it had.
TEST_F(JobBoardTest, AnOfferedRewardFollowsTheFactoryAndAStartedOneStays) {
    w.Frames(1);
    const double offered = Board()[1].GetSoftCurrencyReward();
    w.Jobs().QuestActivated(0);
    const double started = Board()[0].GetSoftCurrencyReward();
    w.GrowFactory();
    w.Frames(1);
    EXPECT_GT(Board()[1].GetSoftCurrencyReward(), offered);
    EXPECT_EQ(Board()[0].GetSoftCurrencyReward(), started);
}

// The two seeds, 1 and 99, would give different multipliers if they came from the shared random
// stream; equal rewards show that the uid decides. Recalculating must also leave the stream's
// state as it found it, or other draws would shift.
TEST_F(JobBoardTest, TheSameUidAlwaysGetsTheSameMultiplierWithoutDisturbingOtherDraws) {
    const Caramora::MiniQuest& base = w.Data().GetCopyBaseMiniQuestData().front();
    eng::Random::InitState(1);
    MiniQuestInstance first(base, 10.0);
    eng::Random::InitState(99);
    MiniQuestInstance second(base, 10.0);
    EXPECT_EQ(first.GetSoftCurrencyReward(), second.GetSoftCurrencyReward());
    const eng::Random::State before = eng::Random::GetState();
    first.CalculateSoftCurrencyReward(20.0);
    EXPECT_EQ(eng::Random::GetState(), before);
    // The multiplier stays fixed, so doubling the amount passed in from 10 to 20 exactly doubles
    // the reward.
    EXPECT_DOUBLE_EQ(first.GetSoftCurrencyReward(), 2 * second.GetSoftCurrencyReward());
}

// Slot 0 holds a job that was never started, and 99 lies past the end of the board. CheckCollect
// refuses both with a value, while QuestCollected on 99 logs an error and leaves the board at its
// full size.
TEST_F(JobBoardTest, CollectingAJobThatIsNotThereOrNotFinishedIsRefused) {
    w.Frames(1);
    EXPECT_TRUE(w.Jobs().CheckCollect(0).has_value());
    EXPECT_TRUE(w.Jobs().CheckCollect(99).has_value());
    eng::CapturingLogSink log;
    w.Jobs().QuestCollected(99);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Quest Collected Did Not Find Quest!"));
    EXPECT_EQ(static_cast<int>(Board().size()), w.Jobs().MaxJobs());
}

}  // namespace
