/*
 * Checks the small HUD pieces: the bonus and rate labels against a running factory, and the
 * count-up and button squeeze arithmetic without any world. The fixture wires the two widgets to
 * bare text, image and button components, then lets a frame pass so that they read TapController
 * and the menu manager. Several expected strings are computed from the same controllers, so a
 * change of balance does not break them. Tests that expect the bonus to show must first report the
 * tutorial as finished through the menu manager's query.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "src/hud/CountUp.h"
#include "src/hud/StatsPopup.h"
#include "src/hud/UpdateUICurrentBonus.h"
#include "src/hud/UpdateUICurrentProductionRate.h"
#include "src/interaction/TapController.h"
#include "src/ui/ButtonPunch.h"
#include "src/ui/GenericPopup.h"
#include "tests/economy/EconomyWorld.h"

using namespace Caramora;

namespace {

// The bonus and rate widgets on plain objects in a small running factory.
class HudWidgets : public ::testing::Test {
protected:
    // The references are wired before the frame at the end, so that the widgets already have their
    // targets when it runs.
    HudWidgets() {
        eng::Object& root = world.Test()->Scenes().ActiveScene()->CreateObject("Widgets");
        bonus = &root.AddComponent<UpdateUICurrentBonus>();
        bonus->m_text = &root.CreateChild("BonusText").AddComponent<eng::ui::Text>();
        bonus->m_infoFill = &root.CreateChild("Fill").AddComponent<eng::ui::Image>();
        bonus->m_button = &root.CreateChild("Button").AddComponent<eng::ui::Button>();
        rate = &root.CreateChild("Rate").AddComponent<UpdateUICurrentProductionRate>();
        rate->m_UICurrentProductionRateTotal = &rate->gameObject().AddComponent<eng::ui::Text>();
        world.Frames(1);
    }
    // The flag is captured by value because the stored query is called after this function has
    // returned. The frame lets the bonus widget take up the new answer.
    void TutorialFinished(bool finished) {
        world.Menus().SetTutorialFinishedQuery([finished] { return finished; });
        world.Frames(1);
    }

    // Declared first, so the scene exists before the constructor body adds widgets to it. The two
    // pointers below own nothing.
    economy_tests::EconomyWorld world;
    UpdateUICurrentBonus* bonus = nullptr;
    UpdateUICurrentProductionRate* rate = nullptr;
};

}  // namespace

TEST(HudBonusText, OneDecimalWithAPlusUnlessNegative) {
    // Zero counts as not negative and takes the plus; 12.36 rounds up to 12.4 and -3.24 to -3.2.
    const struct {
        float percent;
        const char* text;
    } cases[] = {{-3.24f, "-3.2%"}, {0.0f, "+0.0%"}, {12.36f, "+12.4%"}, {250.0f, "+250.0%"}};
    for (const auto& c : cases) EXPECT_EQ(UpdateUICurrentBonus::BonusText(c.percent), c.text) << c.percent;
}

TEST_F(HudWidgets, TheRateFollowsTheTapControllersMoneyPerSecond) {
    EXPECT_EQ(rate->m_UICurrentProductionRateTotal.Get()->text,
              "<sprite=1> " +
                  world.Wallet().ConvertCurrencyRateToString(TapController::GetCurrentCashRatePerSecond()));
    EXPECT_NE(rate->m_UICurrentProductionRateTotal.Get()->text.find("/s"), std::string::npos);
}

TEST_F(HudWidgets, TheBonusShowsGreenAndOpensTheStatsOnlyAfterTheTutorial) {
    TutorialFinished(false);
    EXPECT_FALSE(bonus->m_text.Get()->Enabled());
    bonus->m_button.Get()->onClick.Invoke();
    EXPECT_FALSE(world.Menus().IsAnyMenuShowing());

    TutorialFinished(true);
    eng::ui::Text& text = *bonus->m_text.Get();
    EXPECT_TRUE(text.Enabled());
    EXPECT_EQ(text.text,
              UpdateUICurrentBonus::BonusText(static_cast<float>(TapController::GetBonus() * 100)));
    const eng::Color expected =
        TapController::GetBonus() >= 0 ? UpdateUICurrentBonus::kGain : UpdateUICurrentBonus::kLoss;
    EXPECT_EQ(text.color, expected);
    EXPECT_EQ(bonus->m_infoFill.Get()->color, expected);

    // A popup is opened first so that the single entry left on the stack shows that the click
    // replaced it.
    GenericPopup::Show(PopupArgs("Title", "Body", "OK"));
    bonus->m_button.Get()->onClick.Invoke();
    world.Frames(2);
    ASSERT_EQ(world.Menus().Stack().size(), 1u);
    EXPECT_NE(dynamic_cast<StatsPopup*>(world.Menus().GetTopMenu()), nullptr);
}

TEST_F(HudWidgets, TheBonusReadsOneSignedDecimalInItsColour) {
    TutorialFinished(true);
    using Type = StaffManagementData::IncrementType;
    // Modifiers are fractions, the label a percentage: -0.0324 times 100 is -3.24, shown as -3.2%.
    const struct {
        float sweetValueModifier;
        const char* text;
        eng::Color colour;
    } cases[] = {{-0.0324f, "-3.2%", UpdateUICurrentBonus::kLoss},
                 {0.0f, "+0.0%", UpdateUICurrentBonus::kGain}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        world.UseStaff({economy_tests::StaffRecord("UID_TEST_SV", Type::SWEET_VALUE, c.sweetValueModifier)},
                       {{"UID_TEST_SV", 1}});
        world.Frames(2);
        EXPECT_EQ(bonus->m_text.Get()->text, c.text);
        EXPECT_EQ(bonus->m_text.Get()->color, c.colour);
        EXPECT_EQ(bonus->m_infoFill.Get()->color, c.colour);
    }
}

TEST(CountUp, BigGainsCountUpAndEverythingElseShowsAtOnce) {
    Caramora::CountUp money;
    EXPECT_EQ(money.Follow(100, 1, 0.02), 0);  // the first amount is no gain
    EXPECT_EQ(money.Shown(), 100);
    EXPECT_EQ(money.Follow(103, 1, 0.02), 0);  // three seconds of production: at once
    EXPECT_EQ(money.Shown(), 103);
    // A jump of 1000 against a rate of 1 starts a count. Follow returns the gain, 1103 - 103, and
    // the shown amount does not move on that first call.
    EXPECT_EQ(money.Follow(1103, 1, 0.02), 1000);
    EXPECT_TRUE(money.Counting());
    EXPECT_EQ(money.Shown(), 103);
    // Two halves of kSeconds complete the count: part way after the first, exactly on target after
    // the second.
    money.Follow(1103, 1, Caramora::CountUp::kSeconds / 2);
    EXPECT_GT(money.Shown(), 103);
    EXPECT_LT(money.Shown(), 1103);
    money.Follow(1103, 1, Caramora::CountUp::kSeconds / 2);
    EXPECT_FALSE(money.Counting());
    EXPECT_EQ(money.Shown(), 1103);
    // Spending during a count shows at once.
    money.Follow(5103, 1, 0.02);
    money.Follow(50, 1, 0.02);
    EXPECT_FALSE(money.Counting());
    EXPECT_EQ(money.Shown(), 50);
}

TEST(ButtonPunch, SqueezesAndSpringsBackToWhereItWas) {
    EXPECT_FLOAT_EQ(Caramora::ButtonPunch::Factor(0), 1);
    // The squeeze is deepest halfway through and is back at full size at kSeconds.
    EXPECT_FLOAT_EQ(Caramora::ButtonPunch::Factor(Caramora::ButtonPunch::kSeconds / 2),
                    1 - Caramora::ButtonPunch::kDepth);
    EXPECT_FLOAT_EQ(Caramora::ButtonPunch::Factor(Caramora::ButtonPunch::kSeconds), 1);
}
