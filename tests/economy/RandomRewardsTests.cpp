#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "src/economy/EarlyAccessRewards.h"
#include "src/economy/GameCalculations.h"
#include "src/economy/IInGameNotifier.h"
#include "src/persistence/PlayerStorage.h"
#include "src/ui/RewardedAdPopup.h"
#include "tests/common/BoughtValues.h"
#include "tests/economy/EconomyWorld.h"

namespace {

using Caramora::RandomRewardsController;
using economy_tests::EconomyWorld;

// Keeps the callback instead of running it, so a test decides when the notification is pressed.
class RecordingNotifier : public Caramora::IInGameNotifier {
public:
    void ShowNotification(Caramora::CRDataTypes::eIngameNotificationTypes type,
                          std::function<void()> pressed) override {
        types.push_back(type);
        onPressed = std::move(pressed);
    }
    std::vector<Caramora::CRDataTypes::eIngameNotificationTypes> types;
    std::function<void()> onPressed;
};

TEST(RandomRewards, TheMoneyRewardIsFixedWhenRaisedAndPaidOnCollect) {
    EconomyWorld world;
    RecordingNotifier notifier;
    auto& rewards = world.Rewards();
    rewards.SetNotifier(&notifier);
    const auto& row = world.Data().GetRandomRewardCurrencyData();
    const int delay = rewards.GetNextRewardDelay();
    EXPECT_GE(delay, row.m_minTimer);
    // The upper bound is exclusive, and the minimum plus 1 covers a table whose maximum is not
    // larger: 60 and 60 give a delay of exactly 60.
    EXPECT_LT(delay, std::max(row.m_maxTimer, row.m_minTimer + 1));
    // Half-second frames stop one second short of the delay, and the four below go one second past
    // it. For a delay of 60 that is 59 and then 61 seconds.
    world.Frames(delay * 2 - 2, 0.5);
    EXPECT_TRUE(notifier.types.empty());
    world.Frames(4, 0.5);
    ASSERT_EQ(notifier.types.size(), 1u);
    EXPECT_EQ(notifier.types[0], Caramora::CRDataTypes::eIngameNotificationTypes::eSoftCurrencyEarnedPopup);
    const double base = Caramora::GameCalculations::CalculateAbsoluteBaseMoney(1.0f);
    const double reward = rewards.GetPendingReward();
    EXPECT_GE(reward, base * row.m_minMultipleIncomePerSecond);
    // The table's maximum itself is not reached: limits of 10 and 20 give 10 to 19 times the base
    // income.
    EXPECT_LE(reward, base * (row.m_maxMultipleIncomePerSecond - 1));
    // Upgrades after the notification do not change it.
    testing_support::AddRateOfProduction(world.Profile(), 5);
    notifier.onPressed();
    auto* popup = dynamic_cast<Caramora::RewardedAdPopup*>(world.Menus().GetTopMenu());
    // ASSERT ends the test here, since the popup is used right below.
    ASSERT_NE(popup, nullptr);
    const double before = world.Wallet().GetCurrentStandardCurrencyAmount();
    popup->OnConfirmClicked();
    EXPECT_DOUBLE_EQ(world.Wallet().GetCurrentStandardCurrencyAmount(), before + reward);
    // Only a collected reward schedules the next one.
    world.Frames(row.m_maxTimer * 2 + 4, 0.5);
    // The wait is two seconds longer than the largest delay. The second reward stays uncollected,
    // so no third one follows.
    EXPECT_EQ(notifier.types.size(), 2u);
}

// The designers' table gives the multiple's range with its top left out (30 and 121 mean 30 to 120):
// over many draws both ends come up and nothing beyond them.
TEST(RandomRewards, TheMultipleKeepsToItsRangeWithTheTopLeftOut) {
    EconomyWorld world;
    auto& rewards = world.Rewards();
    const auto& row = world.Data().GetRandomRewardCurrencyData();
    ASSERT_EQ(row.m_minMultipleIncomePerSecond, 30);
    ASSERT_EQ(row.m_maxMultipleIncomePerSecond, 121);
    const double base = Caramora::GameCalculations::CalculateAbsoluteBaseMoney(1.0f);
    std::set<long long> multiples;
    for (int i = 0; i < 3000; ++i) {
        rewards.ShowRewardSoftCurrencyNotification();
        multiples.insert(std::llround(rewards.GetPendingReward() / base));
    }
    EXPECT_EQ(*multiples.begin(), 30);
    EXPECT_EQ(*multiples.rbegin(), 120);
}

TEST(RandomRewards, TheDelayIsSavedAndRunsAgainAfterARestart) {
    EconomyWorld world;
    const int delay = world.Rewards().GetNextRewardDelay();
    world.Restart(100);
    // The 100 seconds away are not taken off: the saved delay comes back whole.
    EXPECT_EQ(world.Rewards().GetNextRewardDelay(), delay);
}

TEST(OfflineEarnings, WithoutABackendTheAbsenceIsLostBehindTheNoConnectionPopup) {
    EconomyWorld world;
    world.Restart(7200);
    world.Menus().DestroyAllMenus();  // an accident met on waking up would go first
    const double balance = world.Wallet().GetCurrentStandardCurrencyAmount();
    // Without earnings to lose, an unchanged balance would prove nothing.
    ASSERT_GT(world.Wallet().GetMoneyEarnedWhileAway(), 0);
    world.Profile().PlayfabLoginFailed();
    EXPECT_EQ(world.TopMenu(), "GenericPopup");
    EXPECT_DOUBLE_EQ(world.Wallet().GetCurrentStandardCurrencyAmount(), balance);
    // A connection after the decision pays nothing more.
    world.Profile().PlayfabServerTimeReturned();
    EXPECT_DOUBLE_EQ(world.Wallet().GetCurrentStandardCurrencyAmount(), balance);
}

TEST(OfflineEarnings, TheOnlinePopupPaysAtOnce) {
    EconomyWorld world;
    world.Restart(7200);
    world.Menus().DestroyAllMenus();  // an accident met on waking up would go first
    const double balance = world.Wallet().GetCurrentStandardCurrencyAmount();
    RandomRewardsController::ShowOnlineEarningPopup();
    EXPECT_EQ(world.TopMenu(), "RewardedAdPopup");
    // The popup pays when it is shown; no confirm click is needed here, unlike for the random
    // reward.
    EXPECT_DOUBLE_EQ(world.Wallet().GetCurrentStandardCurrencyAmount(),
                     balance + world.Wallet().GetMoneyEarnedWhileAway());
}

TEST(OfflineEarnings, NothingDuringTheTutorial) {
    EconomyWorld world;
    world.Restart(7200);
    // Set after the restart, because Restart() builds a new menu manager.
    world.Menus().SetTutorialFinishedQuery([] { return false; });
    const double balance = world.Wallet().GetCurrentStandardCurrencyAmount();
    RandomRewardsController::ShowOnlineEarningPopup();
    RandomRewardsController::ShowOfflineEarningPopup();
    // Another menu may be open, so the test rules out the two earning popups by name.
    EXPECT_NE(world.TopMenu(), "GenericPopup");
    EXPECT_NE(world.TopMenu(), "RewardedAdPopup");
    EXPECT_DOUBLE_EQ(world.Wallet().GetCurrentStandardCurrencyAmount(), balance);
}

// Case and surrounding spaces do not matter; other text, or none, counts as false.
TEST(EarlyAccess, OnlyTrueTextMarksAPlayer) {
    for (const auto& [value, expected] : std::vector<std::pair<std::string, bool>>{
             {"true", true}, {"TRUE", true}, {" True ", true}, {"false", false}, {"", false}, {"yes", false}})
        EXPECT_EQ(Caramora::EarlyAccessRewards::IsEarlyAccessValue(value), expected) << value;
}

}  // namespace
