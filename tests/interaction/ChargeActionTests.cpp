#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "src/core/GlobalController.h"
#include "src/economy/GameCalculations.h"
#include "src/interaction/ChargeAction.h"
#include "src/interaction/InteractAction.h"
#include "src/persistence/StatsManager.h"
#include "tests/contracts/ContractWorld.h"

namespace {

using Caramora::ChargeAction;
using Caramora::Rarity;

TEST(ChargeRarity, ARollFallsOnTheFirstRarityWhoseRunningSumExceedsItElseKeepsThePrevious) {
    const std::array<float, 4> chances{0.5f, 0.25f, 0.1f, 0.05f};  // sums to 0.9
    struct Case {
        float roll;
        float shift;
        bool animal;
        Rarity previous;
        Rarity expected;
    };
    const Case cases[] = {
        {0.1f, 0, false, Rarity::EPIC, Rarity::COMMON},
        {0.6f, 0, false, Rarity::COMMON, Rarity::RARE},
        {0.8f, 0, false, Rarity::COMMON, Rarity::EPIC},
        {0.87f, 0, false, Rarity::COMMON, Rarity::LEGENDARY},
        {0.95f, 0, false, Rarity::EPIC, Rarity::EPIC},        // past the sum: the previous rarity stays
        {0.95f, 0, false, Rarity::COMMON, Rarity::COMMON},    // a first charge stays common
        {0.3f, 0.6f, false, Rarity::COMMON, Rarity::COMMON},  // trees, cars, people ignore the shift
        // Ducks and sheep: common 0.5 * 0.4 = 0.2, each other +0.6 * 0.5 / 3 = 0.1.
        {0.3f, 0.6f, true, Rarity::COMMON, Rarity::RARE},
        {0.19f, 0.6f, true, Rarity::EPIC, Rarity::COMMON},
        {0.7f, 0.6f, true, Rarity::COMMON, Rarity::EPIC},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChargeAction::PickRarity(c.roll, chances, c.shift, c.animal, c.previous), c.expected)
            << "roll " << c.roll << " shift " << c.shift << " animal " << c.animal;
}

// A booted game: the first factory's trees are chargeable.
class ChargeWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (ChargeAction* a : ChargeAction::GetChargeActions())
            if (a->m_type == ChargeAction::Type::Tree) tree = a;
        ASSERT_TRUE(tree);
        // The tutorial's own objects always charge, which takes the chance roll out of the test.
        Caramora::InteractAction::s_tutorialRunning = true;
        tree->m_requiredForFtue = true;
    }
    void TearDown() override { Caramora::InteractAction::s_tutorialRunning = false; }

    contract_tests::ContractWorld w;
    ChargeAction* tree = nullptr;
};

TEST_F(ChargeWorldTest, InsideTheZoneTheChargeLastsAndOnlyLeavingItStartsTheTimer) {
    tree->SetIsInGrowZone(false);
    tree->SetIsInGrowZone(true);
    ASSERT_TRUE(tree->IsCharged());
    const auto* renderer = tree->gameObject().GetComponentInChildren<eng::MeshRenderer>();
    EXPECT_GT(renderer->outlineOpacity, 0) << "a charged tree shows its outline";
    for (int i = 0; i < 600; ++i) tree->Tick(0.1f);
    EXPECT_TRUE(tree->IsCharged()) << "a minute inside the zone";
    EXPECT_LE(tree->ChargeTimeRemaining(), 0);
    tree->SetIsInGrowZone(false);
    const float full = ChargeAction::Shared().m_maxChargeTime;
    EXPECT_FLOAT_EQ(tree->ChargeTimeRemaining(), full);
    tree->Tick(full / 2);
    EXPECT_NEAR(renderer->outlineOpacity, 0.5f, 0.01f) << "the outline fades out with the charge";
    tree->Tick(full);
    EXPECT_FALSE(tree->IsCharged());
    EXPECT_EQ(renderer->outlineOpacity, 0);
}

TEST_F(ChargeWorldTest, ATapOnAChargedTreePaysTheTabledRewardOnceAndCountsIt) {
    tree->SetIsInGrowZone(false);
    tree->SetIsInGrowZone(true);
    ASSERT_TRUE(tree->IsCharged());
    const Rarity rarity = tree->GetRarity();
    const double base = Caramora::GameCalculations::CalculateAbsoluteBaseMoney(1.0f) *
                        ChargeAction::Shared().m_rewardMap.at(rarity);
    auto& stats = Caramora::GlobalController::StatsManager()->Values();
    const int trees = stats.m_chargedTreeTaps;
    const double before = w.Wallet().GetCurrentStandardCurrencyAmount();
    tree->OnInteract();
    const double paid = w.Wallet().GetCurrentStandardCurrencyAmount() - before;
    EXPECT_GE(paid, base * 0.9 - 1e-9);
    EXPECT_LE(paid, base * 1.1 + 1e-9);
    EXPECT_EQ(stats.m_chargedTreeTaps, trees + 1);
    EXPECT_FALSE(tree->IsCharged());
    EXPECT_FLOAT_EQ(tree->CooldownTimeRemaining(), ChargeAction::Shared().m_cooldownTime);
    tree->OnInteract();
    EXPECT_DOUBLE_EQ(w.Wallet().GetCurrentStandardCurrencyAmount(), before + paid) << "pays once";
    tree->SetIsInGrowZone(false);
    tree->SetIsInGrowZone(true);
    EXPECT_FALSE(tree->IsCharged()) << "no new charge while cooling down";
}

}  // namespace
