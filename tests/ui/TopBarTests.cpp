#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "src/contracts/ContractPopup.h"
#include "src/ui/FullScreenMenuContainer.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/TopBarController.h"
#include "tests/economy/EconomyWorld.h"

using namespace Caramora;

namespace {

constexpr eng::Color kStored{0.2f, 0.6f, 1.0f, 1.0f};

// A top bar wired to plain objects in a small running factory.
class TopBar : public ::testing::Test {
protected:
    TopBar() {
        eng::Object& bar = world.Test()->Scenes().ActiveScene()->CreateObject("TopBar");
        const auto text = [&bar](const char* name) {
            return &bar.CreateChild(name).AddComponent<eng::ui::Text>();
        };
        const auto image = [&bar](const char* name) {
            return &bar.CreateChild(name).AddComponent<eng::ui::Image>();
        };
        settings = &bar.CreateChild("Settings");
        exit = &bar.CreateChild("Exit");
        sugar = &bar.CreateChild("Sugar");
        front = image("Front");
        front->color = kStored;
        controller = &bar.AddComponent<TopBarController>();
        controller->m_UISoftCurrencyTotal = text("Money");
        controller->m_UIHardCurrencyTotal = text("Gems");
        controller->m_UIContractLevel = text("Level");
        controller->m_SettingsButtonContainer = settings;
        controller->m_ExitButtonContainer = exit;
        controller->m_SugarStorageContainer = sugar;
        controller->m_sugarVisFrontImage = front;
        controller->m_ContractButton = &bar.CreateChild("Contract").AddComponent<eng::ui::Button>();
        controller->m_ExitButton = &exit->AddComponent<eng::ui::Button>();
        world.Frames(1);
    }
    const std::string& Text(eng::Handle<eng::ui::Text>& label) { return label.Get()->text; }

    economy_tests::EconomyWorld world;
    TopBarController* controller = nullptr;
    eng::Object* settings = nullptr;
    eng::Object* exit = nullptr;
    eng::Object* sugar = nullptr;
    eng::ui::Image* front = nullptr;
};

void ExpectColour(eng::Color actual, eng::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5);
    EXPECT_NEAR(actual.g, expected.g, 1e-5);
    EXPECT_NEAR(actual.b, expected.b, 1e-5);
    EXPECT_NEAR(actual.a, expected.a, 1e-5);
}

}  // namespace

TEST_F(TopBar, TheCountersFollowTheWalletEveryFrame) {
    const auto moneyText = [this] {
        return "<sprite=1> " + world.Wallet().ConvertCurrencyToStringShortID(
                                   world.Wallet().GetCurrentStandardCurrencyAmount());
    };
    EXPECT_EQ(Text(controller->m_UISoftCurrencyTotal), moneyText());
    EXPECT_EQ(Text(controller->m_UIHardCurrencyTotal), "<sprite=0> 0");
    EXPECT_EQ(Text(controller->m_UIContractLevel), "1");

    world.Wallet().ModifyStandardCurrency(1234567);
    world.Wallet().SetPremiumCurrencyAmount(42);
    world.Frames(1);
    EXPECT_EQ(Text(controller->m_UISoftCurrencyTotal), moneyText());
    EXPECT_NE(Text(controller->m_UISoftCurrencyTotal).find("M"), std::string::npos);
    EXPECT_EQ(Text(controller->m_UIHardCurrencyTotal), "<sprite=0> 42");

    // A frame without time earns nothing, so an emptied wallet reads the short form of zero.
    world.Wallet().ModifyStandardCurrency(-world.Wallet().GetCurrentStandardCurrencyAmount());
    world.Frames(1, 0);
    EXPECT_EQ(Text(controller->m_UISoftCurrencyTotal),
              "<sprite=1> " + world.Wallet().ConvertCurrencyToStringShortID(0));
}

TEST(TopBarReserve, TheFrontColourBlendsFromRedAndTheOutlinePulsesWhenNearlyEmpty) {
    const eng::Color red = TopBarController::kLowReserveColour;
    const eng::Color half{(red.r + kStored.r) / 2, (red.g + kStored.g) / 2, (red.b + kStored.b) / 2, 1};
    const struct {
        float fill;
        eng::Color front;
        bool pulsing;
    } cases[] = {{1.0f, kStored, false}, {0.3f, kStored, false}, {0.2f, half, false},
                 {0.1f, red, false},     {0.05f, red, true},     {0.0f, red, true}};
    const float time = 0.25f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        ExpectColour(TopBarController::SugarBarColour(c.fill, kStored), c.front);
        eng::Color outline = red;
        outline.a = c.pulsing ? std::sin(5 * time) : 0.0f;
        ExpectColour(TopBarController::SugarOutlineColour(c.fill, time), outline);
    }
}

TEST_F(TopBar, TheFullReserveShowsTheStoredColour) {
    ExpectColour(front->color, kStored);
}

TEST_F(TopBar, AFullScreenMenuSwapsSettingsForExitAndExitClosesIt) {
    EXPECT_TRUE(settings->ActiveSelf());
    EXPECT_FALSE(exit->ActiveSelf());
    FullScreenMenuContainer::Open(FullScreenMenuArgs());
    world.Frames(1);
    EXPECT_EQ(controller->State(), TopBarController::UIState::eFullScreenMenus);
    EXPECT_FALSE(settings->ActiveSelf());
    EXPECT_FALSE(sugar->ActiveSelf());
    EXPECT_TRUE(exit->ActiveSelf());

    controller->m_ExitButton.Get()->onClick.Invoke();
    world.Frames(2);
    EXPECT_FALSE(world.Menus().IsAnyMenuShowing());
    EXPECT_EQ(controller->State(), TopBarController::UIState::eGameScreen);
    EXPECT_TRUE(settings->ActiveSelf());
    EXPECT_TRUE(sugar->ActiveSelf());
    EXPECT_FALSE(exit->ActiveSelf());
}

TEST_F(TopBar, TheContractButtonReplacesOpenMenusWithTheContractPopup) {
    GenericPopup::Show(PopupArgs("Title", "Body", "OK"));
    controller->m_ContractButton.Get()->onClick.Invoke();
    world.Frames(2);
    ASSERT_EQ(world.Menus().Stack().size(), 1u);
    EXPECT_NE(dynamic_cast<ContractPopup*>(world.Menus().GetTopMenu()), nullptr);
}
