/*
 * Runs the workers' moods through their cycle: ready, happy or angry while the effect lasts,
 * cooldown, and ready again. Workers hold an index into a static list of containers; Tick advances
 * the timers and publishes the effects that the production formula reads, and LoadFromSave applies
 * the time spent away. The tests set moods directly on the containers, so a Tick has to follow
 * before the formula sees a change.
 */
#include <gtest/gtest.h>

#include "src/economy/GameCalculations.h"
#include "src/economy/ProductionModel.h"
#include "src/staff/EmoteStatusManager.h"
#include "tests/common/TestRuntime.h"

namespace {

using Caramora::EmoteStatusContainer;
using Caramora::EmoteStatusManager;
using Caramora::Emotion;

// The moods without a profile: the manager keeps its own list, with the game variables' defaults
// (60 s of effect, 900 s of cooldown).
class EmoteTest : public ::testing::Test {
protected:
    // The container list is static and outlives a test, so the manager is started anew for each
    // one. The runtime member already exists by then, as members are built before SetUp runs.
    void SetUp() override { EmoteStatusManager::PreloaderFinished(); }
    EmoteStatusContainer& At(int i) { return *EmoteStatusManager::At(i); }
    testing_support::TestRuntime rt;
};

TEST_F(EmoteTest, AMoodGoesHappyAngryCooldownAndReadyAgain) {
    const int worker = EmoteStatusManager::AssignAvailableEmote();
    EmoteStatusContainer& c = At(worker);
    EXPECT_EQ(c.m_emotion, Emotion::ReadyToGo);
    c.m_emotion = Emotion::Happy;  // what a tap on a ready worker does
    EmoteStatusManager::Tick(30);
    c.m_emotion = Emotion::Angry;  // a second tap; the effect timer runs on
    EmoteStatusManager::Tick(30);
    // 30 + 30 s have used up the effect, and this tick goes past its end. The cooldown then starts
    // at its full length; the surplus second is not taken off it.
    EmoteStatusManager::Tick(1);
    EXPECT_EQ(c.m_emotion, Emotion::Cooldown) << "60 s of effect in all";
    EXPECT_FLOAT_EQ(c.m_boostCooldownTimer, EmoteStatusManager::s_boostCooldown);
    EmoteStatusManager::Tick(EmoteStatusManager::s_boostCooldown);
    EXPECT_EQ(c.m_emotion, Emotion::ReadyToGo);
}

TEST_F(EmoteTest, MoodsFeedTheProductionFormulaAndAnAngryWorkerCancelsAPositiveStaffSetting) {
    const int happy = EmoteStatusManager::AssignAvailableEmote();
    const int angry = EmoteStatusManager::AssignAvailableEmote();
    At(happy).m_emotion = Emotion::Happy;
    // A tick of zero seconds publishes the moods without moving a timer.
    EmoteStatusManager::Tick(0);
    const auto& effects = Caramora::ProductionInputs::Emotes();
    ASSERT_EQ(effects.size(), 2u);
    const float gain = EmoteStatusManager::CalculateRopGainPercent(At(happy));
    EXPECT_FLOAT_EQ(Caramora::ProductionModel::CombineRopModifier(0.1f, 0, effects), 0.1f + gain);
    At(angry).m_emotion = Emotion::Angry;
    EmoteStatusManager::Tick(0);
    // The angry worker comes after the happy one in the list, and the order matters: its effect
    // wipes out what has been added up so far, including the 0.5 from the staff setting.
    EXPECT_LE(Caramora::ProductionModel::CombineRopModifier(0.5f, 0, effects), 0)
        << "an angry worker after a happy one takes every positive effect away";
}

TEST_F(EmoteTest, ALongAbsenceLeavesEveryWorkerCoolingOrReadyByItsOwnClock) {
    for (int i = 0; i < 3; ++i) EmoteStatusManager::AssignAvailableEmote();
    At(0).m_emotion = Emotion::Happy;
    // The effect timer counts up towards 60, whereas the cooldown timer counts down to 0.
    At(0).m_effectTimer = 50;  // 10 s of effect left
    At(1).m_emotion = Emotion::Angry;
    At(2).m_emotion = Emotion::Cooldown;
    At(2).m_boostCooldownTimer = 100;
    // 500 s away are split per worker. The first spends 10 on its effect and 490 on cooldown,
    // leaving 410; the second spends 60 and 440, leaving 460. The third had 100 s left, so its
    // timer stops at 0 instead of going negative.
    EmoteStatusManager::LoadFromSave(500);
    EXPECT_EQ(At(0).m_emotion, Emotion::Cooldown);
    EXPECT_FLOAT_EQ(At(0).m_boostCooldownTimer, 900 - 490)
        << "the cooldown ran for the time after the effect";
    EXPECT_EQ(At(1).m_emotion, Emotion::Cooldown);
    EXPECT_FLOAT_EQ(At(1).m_boostCooldownTimer, 900 - 440);
    EXPECT_FLOAT_EQ(At(2).m_boostCooldownTimer, 0);
    EmoteStatusManager::Tick(0.01f);
    EXPECT_EQ(At(2).m_emotion, Emotion::ReadyToGo) << "a finished cooldown is ready in the next frame";
    // Eight hours are 28800 s, far more than a full effect and cooldown together (960 s), so any
    // starting mood ends up ready.
    EmoteStatusManager::LoadFromSave(8 * 3600);
    EmoteStatusManager::Tick(0.01f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(At(i).m_emotion, Emotion::ReadyToGo);
}

TEST_F(EmoteTest, AReloadKeepsTheSavedContainersAndGivesExtraWorkersNewOnes) {
    // A reference to the manager's own list, so replacing its content below imitates a loaded save
    // while both workers still hold their indices.
    auto& list = EmoteStatusManager::Containers();
    const int a = EmoteStatusManager::AssignAvailableEmote();
    const int b = EmoteStatusManager::AssignAvailableEmote();
    // A save taken when one worker existed.
    list.assign(1, EmoteStatusContainer{});
    list[0].m_emotion = Emotion::Happy;
    // The load has to mark containers as used again for the live workers, since the fresh
    // container put in above does not carry that mark.
    EmoteStatusManager::LoadFromSave(0);
    ASSERT_EQ(list.size(), 2u) << "the second live worker gets a container of its own";
    EXPECT_EQ(list[static_cast<std::size_t>(a)].m_emotion, Emotion::Happy);
    EXPECT_TRUE(list[static_cast<std::size_t>(a)].m_isBeingUsed);
    EXPECT_TRUE(list[static_cast<std::size_t>(b)].m_isBeingUsed);
    list.push_back({});  // a longer saved list: the spare container stays, free
    EmoteStatusManager::LoadFromSave(0);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_FALSE(list[2].m_isBeingUsed);
    EmoteStatusManager::FreeEmote(b);
    // Container 2 is free as well, yet the freed index b is the one handed out, and the list does
    // not grow.
    EXPECT_EQ(EmoteStatusManager::AssignAvailableEmote(), b) << "a freed container is taken first";
}

}  // namespace
