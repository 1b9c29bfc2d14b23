// The quest chain: the rotating pass, the statuses, the frozen money base, the progress bars, the
// rewards and collecting.

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "src/quests/QuestText.h"
#include "tests/quests/QuestWorld.h"

using Caramora::Quest;
using Caramora::QuestStatus;
using quest_tests::MakeQuest;
using quest_tests::QuestWorld;
using quest_tests::TapQuests;
using quest_tests::Type;

namespace {

// Every test runs in a fixture of its own, so taps, statuses and event counts never carry over
// from one to the next. The helpers go through the manager's live status list and the stats it
// measures against; nothing is evaluated until a test calls UpdateQuests.
class QuestChainTest : public ::testing::Test {
protected:
    // Uses at(), which throws for a uid without a status, so a missing entry fails the test
    // instead of being inserted with a default value as operator[] would do.
    QuestStatus Status(const std::string& uid) { return w.Quests().GetQuestStatusList().at(uid); }
    // Counts over the whole status list, not just the quests now in the chain, so entries left by
    // an earlier chain count too.
    int CountWith(QuestStatus status) {
        int n = 0;
        for (const auto& [uid, s] : w.Quests().GetQuestStatusList()) n += s == status ? 1 : 0;
        return n;
    }
    // Sets the lifetime total rather than adding to it: Taps(10) followed by Taps(1) leaves 1.
    void Taps(int count) { w.Stats().Values().m_lifeTimeNumberOfTouches = count; }

    QuestWorld w;
};

TEST_F(QuestChainTest, APassExaminesTenQuestsFromTheCursorAndStartsAgainPastTheEnd) {
    // CountWith would include statuses already in the list and spoil the 20 and 25 expected below.
    w.Quests().GetQuestStatusList().clear();
    // 25 quests make two full passes of ten and a short one of five. Each wants a million taps, so
    // none is achieved and all of them can be counted under one status.
    w.Quests().UseQuests(TapQuests(25));
    w.Quests().UpdateQuests();
    w.Quests().UpdateQuests();
    ASSERT_EQ(w.Quests().CurrentUpdatePosition(), 20);
    EXPECT_EQ(CountWith(QuestStatus::MetPreRequirements), 20);

    w.Quests().UpdateQuests();  // 20 to 24 only
    EXPECT_EQ(w.Quests().CurrentUpdatePosition(), 25);
    EXPECT_EQ(CountWith(QuestStatus::MetPreRequirements), 25);

    w.Quests().UpdateQuests();  // the cursor is past the end: back to 0, and the whole chain
    // A pass that stopped after ten quests would leave the cursor at 10 here; after a wrap it runs
    // on to the end.
    EXPECT_EQ(w.Quests().CurrentUpdatePosition(), 25);
}

TEST_F(QuestChainTest, AQuestMetAtTheFirstPassIsAchievedAtOnceAndAnnouncedOnce) {
    // With 10 taps the target of 5 is already met and the target of 500 is not, so one pass has to
    // move the two quests to different statuses.
    w.Quests().UseQuests({MakeQuest("EASY", Type::TAPS, 5), MakeQuest("HARD", Type::TAPS, 500)});
    Taps(10);
    // Taken after the chain is installed, so refreshes sent while setting up do not matter.
    const int before = w.Sent("RefreshQuestUI");
    w.Quests().UpdateQuests();
    EXPECT_EQ(Status("EASY"), QuestStatus::Achieved);
    EXPECT_EQ(Status("HARD"), QuestStatus::MetPreRequirements);
    // Both quests changed status in this pass, yet a single event covers them.
    EXPECT_EQ(w.Sent("RefreshQuestUI"), before + 1);
    // The top quest is the first still to be achieved, so EASY is passed over although it is not
    // yet collected.
    EXPECT_EQ(w.Quests().GetTopQuestWhichHasntBeenCompleted()->m_uid, "HARD");
    EXPECT_EQ(w.Quests().QuestsReadyToCollectCount(), 1);
    w.Quests().UpdateQuests();  // nothing new: no announcement
    EXPECT_EQ(w.Sent("RefreshQuestUI"), before + 1);
}

TEST_F(QuestChainTest, TheMoneyBaseFreezesWhenTheQuestIsAchievedAcrossARestart) {
    w.Quests().UseQuests({MakeQuest("DONE", Type::TAPS, 5), MakeQuest("OPEN", Type::TAPS, 500)});
    Taps(10);
    w.Quests().UpdateQuests();
    const double frozen = w.Quests().GetQuestSoftCurrencyBaseList().at("DONE");
    // A base of 0 would let the later comparisons hold without showing anything.
    ASSERT_GT(frozen, 0);
    w.GrowFactory();
    // This second pass brings OPEN's base up to the grown factory's value and must leave DONE's
    // alone.
    w.Quests().UpdateQuests();
    const double grown = Caramora::QuestManager::CalculateSoftCurrencyBase();
    ASSERT_GT(grown, frozen);
    // Compared exactly, because a frozen base is a stored number that is not worked out again.
    EXPECT_EQ(w.Quests().GetQuestSoftCurrencyBaseList().at("DONE"), frozen);
    EXPECT_EQ(w.Quests().GetQuestSoftCurrencyBaseList().at("OPEN"), grown);
    // MakeQuest gives a soft reward of 10 by default and the payout is that multiple of the base:
    // a frozen base of 3 would pay 30, however large the factory has become.
    EXPECT_EQ(w.Quests().GetQuests()[0].GetSoftCurrencyReward(), frozen * 10);
}

TEST_F(QuestChainTest, TapAndMoneyBarsRunPastFullWhileLevelAndStaffBarsStop) {
    // 150 taps against a target of 100 give 1.5, which the tap bar keeps. The 9 motivations
    // against 3 would give 3.0, but that bar stops at 1.0 while its text still reads 9/3.
    Taps(150);
    w.Stats().Values().m_lifeTimeStaffMotivationTaps = 9;
    // Three upgrades put the machine at level 3: over the target of 2, where the bar stops at 1.0,
    // and halfway to the target of 6.
    for (int i = 0; i < 3; ++i) w.Profile().IncrementFactoryUpgradeLevel("UID_DISPENSER");
    // The expected results sit beside each quest. The row with target 0 shows that the bar counts
    // it as 1, giving 0/1 and a fraction of 0 instead of a division by zero.
    struct Case {
        Quest quest;
        double fraction;
        std::string text;
    } cases[] = {
        {MakeQuest("TAPS", Type::TAPS, 100), 1.5, "150/100"},
        {MakeQuest("LEVEL", Type::UPGRADE_LEVEL, 2, 10, 0, "UID_DISPENSER"), 1.0, "3/2"},
        {MakeQuest("LEVEL_HALF", Type::UPGRADE_LEVEL, 6, 10, 0, "UID_DISPENSER"), 0.5, "3/6"},
        {MakeQuest("MOTIVATE", Type::MOTIVATE_X_STAFF, 3), 1.0, "9/3"},
        {MakeQuest("COUNTER", Type::TAP_X_PLANES, 4), 0.0, "0/4"},
        {MakeQuest("FEEDBACK", Type::FEEDBACK_GIVEN, 0), 0.0, "0/1"},
    };
    for (const Case& c : cases) {
        std::string text;
        // Starts at a value no bar produces, so a call that returns without writing the fraction
        // is noticed.
        double fraction = -1;
        EXPECT_TRUE(w.Quests().GenerateSuccessConditionVisualData(&c.quest, text, fraction)) << c.quest.m_uid;
        EXPECT_NEAR(fraction, c.fraction, 1e-6) << c.quest.m_uid;
        EXPECT_EQ(text, c.text) << c.quest.m_uid;
    }
    const Quest none = MakeQuest("NONE", Type::NONE, 0);
    std::string text;
    double fraction = -1;
    // A condition without a bar returns false but still overwrites both outputs, so a caller is
    // not left showing the previous quest's values.
    EXPECT_FALSE(w.Quests().GenerateSuccessConditionVisualData(&none, text, fraction));
    EXPECT_EQ(text, "Error");
    EXPECT_EQ(fraction, 0);
}

TEST_F(QuestChainTest, TitlesNameTheirTargetsAndTheEndOfTheChain) {
    Caramora::QuestText title;
    const Quest taps = MakeQuest("TAPS", Type::TAPS, 250.9);
    ASSERT_TRUE(w.Quests().GenerateQuestString(&taps, title));
    EXPECT_EQ(title.term, "QUESTS/UID_QUEST_TAPS_TOTAL");
    EXPECT_EQ(title.Translated(), "Press TAP 250 times");
    const Quest level = MakeQuest("LEVEL", Type::UPGRADE_LEVEL, 2, 10, 0, "UID_DISPENSER");
    ASSERT_TRUE(w.Quests().GenerateQuestString(&level, title));
    EXPECT_EQ(title.parameters.at("VAR2"), "2");
    EXPECT_FALSE(title.parameters.at("VAR1").empty());
    ASSERT_TRUE(w.Quests().GenerateQuestString(nullptr, title));
    EXPECT_EQ(title.term, "QUESTS/UID_QUEST_NONE_LEFT");
    eng::CapturingLogSink log;
    const Quest research = MakeQuest("RESEARCH", Type::RESEARCH_LEVEL, 1);
    EXPECT_FALSE(w.Quests().GenerateQuestString(&research, title));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

TEST_F(QuestChainTest, CollectingPaysTheSoftRewardAndTheWholePartOfTheHardOne) {
    w.Quests().UseQuests({MakeQuest("GEMS", Type::TAPS, 1, 20, 2.7)});
    EXPECT_EQ(w.Quests().GetQuests()[0].GetHardCurrencyReward(), 2);
    Taps(1);
    w.Quests().UpdateQuests();
    const double base = w.Quests().GetQuestSoftCurrencyBaseList().at("GEMS");
    const double money = w.Wallet().GetCurrentStandardCurrencyAmount();
    w.Quests().CollectQuest("GEMS");
    EXPECT_DOUBLE_EQ(w.Wallet().GetCurrentStandardCurrencyAmount(), money + 20 * base);
    // No session in this world: the quest's premium reward waits for one rather than being lost.
    EXPECT_EQ(w.Premium().Pending(), 1u);
    EXPECT_EQ(Status("GEMS"), QuestStatus::Collected);
    EXPECT_TRUE(w.Quests().GetQuests().empty());
}

TEST_F(QuestChainTest, OnlyAnAchievedQuestCanBeCollected) {
    w.Quests().UseQuests({MakeQuest("OPEN", Type::TAPS, 100)});
    w.Quests().UpdateQuests();
    const double money = w.Wallet().GetCurrentStandardCurrencyAmount();
    // A value in the result means that collecting is refused. A quest still under way and a uid
    // that is not in the chain are both refused this way.
    EXPECT_TRUE(w.Quests().CheckCollect("OPEN").has_value());
    EXPECT_TRUE(w.Quests().CheckCollect("NOT_THERE").has_value());
    // The refusal also holds when CollectQuest is called without asking CheckCollect first: money
    // and status stay as they were.
    w.Quests().CollectQuest("OPEN");
    EXPECT_EQ(w.Wallet().GetCurrentStandardCurrencyAmount(), money);
    EXPECT_EQ(Status("OPEN"), QuestStatus::MetPreRequirements);
}

TEST_F(QuestChainTest, CollectAllPaysEveryAchievedQuestAndRefreshesOnce) {
    // The unfinished quest stands between achieved ones, so collecting has to remove entries on
    // both sides of it without skipping C.
    w.Quests().UseQuests({MakeQuest("A", Type::TAPS, 1, 1), MakeQuest("B", Type::TAPS, 1, 2),
                          MakeQuest("LATER", Type::TAPS, 99), MakeQuest("C", Type::TAPS, 1, 3)});
    Taps(1);
    w.Quests().UpdateQuests();
    ASSERT_EQ(w.Quests().QuestsReadyToCollectCount(), 3);
    // The factory has not changed since the pass, so the base worked out now equals the one stored
    // for each of the three quests.
    const double base = Caramora::QuestManager::CalculateSoftCurrencyBase();
    const double money = w.Wallet().GetCurrentStandardCurrencyAmount();
    const int refreshes = w.Sent("RefreshQuestUI");
    w.Quests().CollectAllCompletedQuests();
    // The multipliers 1, 2 and 3 add up to 6 bases. A quest skipped or paid twice would change the
    // sum.
    EXPECT_DOUBLE_EQ(w.Wallet().GetCurrentStandardCurrencyAmount(), money + 6 * base);
    EXPECT_EQ(w.Sent("RefreshQuestUI"), refreshes + 1);
    ASSERT_EQ(w.Quests().GetQuests().size(), 1u);
    EXPECT_EQ(w.Quests().GetQuests()[0].m_uid, "LATER");
    // The array shrank under the cursor: the next pass starts again from 0.
    w.Quests().UpdateQuests();
    EXPECT_EQ(w.Quests().CurrentUpdatePosition(), 1);
}

TEST_F(QuestChainTest, AConditionNothingEvaluatesIsNeverMetAndNamedOnce) {
    eng::CapturingLogSink log;
    w.Quests().UseQuests({MakeQuest("BROKEN", Type::Invalid, 1), MakeQuest("FINE", Type::TAPS, 1)});
    Taps(1);
    // Two quests fit into one pass, so BROKEN is examined all three times, while the log may name
    // it only once.
    for (int i = 0; i < 3; ++i) w.Quests().UpdateQuests();
    EXPECT_EQ(Status("BROKEN"), QuestStatus::MetPreRequirements);
    EXPECT_EQ(Status("FINE"), QuestStatus::Achieved);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Error,
                     "Quest BROKEN has a condition of type Invalid that nothing evaluates; it is never met"));
}

TEST_F(QuestChainTest, SavedStatusesAndFrozenBasesSurviveARestart) {
    // Uses the uid of the shipped chain's first quest, because the restart brings that chain back
    // and the saved status is found again by uid.
    w.Quests().UseQuests({MakeQuest("UID_QUEST_001", Type::TAPS, 1)});
    Taps(1);
    w.Quests().UpdateQuests();
    const double frozen = w.Quests().GetQuestSoftCurrencyBaseList().at("UID_QUEST_001");
    // The factory grows before the restart, so a base recalculated on loading would differ from
    // the saved one.
    w.GrowFactory();
    w.Restart(60);
    const double grown = Caramora::QuestManager::CalculateSoftCurrencyBase();
    ASSERT_GT(grown, frozen);
    // The shipped chain again: its first quest is the one achieved before.
    EXPECT_EQ(w.Quests().GetQuestStatusList().at("UID_QUEST_001"), QuestStatus::Achieved);
    EXPECT_EQ(w.Quests().GetQuests().front().m_softCurrencyBase, frozen);
    // The second shipped quest is not achieved, so it follows the factory's present value while
    // the first keeps its own.
    EXPECT_EQ(w.Quests().GetQuests()[1].m_softCurrencyBase, grown);
}

}  // namespace
