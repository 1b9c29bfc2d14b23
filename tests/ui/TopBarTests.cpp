#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "src/contracts/ContractPopup.h"
#include "src/contracts/SweetPicture.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/TimeUtils.h"
#include "src/hud/SettingsPopup.h"
#include "src/hud/StatsPopup.h"
#include "src/hud/TopBarController.h"
#include "src/interaction/TapController.h"
#include "src/ui/FullScreenMenuContainer.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/UISetTopBarState.h"
#include "tests/common/BoughtValues.h"
#include "tests/economy/EconomyWorld.h"

using namespace Caramora;

namespace {

// The two colours differ from each other and from the low-reserve red, so a mix-up shows in the
// comparisons.
constexpr eng::Color kStored{0.2f, 0.6f, 1.0f, 1.0f};
constexpr eng::Color kTint{0.9f, 0.3f, 0.4f, 1.0f};

// A top bar wired to plain objects in a small running factory.
class TopBar : public ::testing::Test {
protected:
    // Everything is wired before the single frame at the end, so the controller meets a complete
    // bar when it first runs.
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
        // Has to be set before the controller runs, because the image's own colour is the one it
        // shows while the reserve is full.
        front->color = kStored;
        controller = &bar.AddComponent<TopBarController>();
        controller->m_UISoftCurrencyTotal = text("Money");
        controller->m_UIHardCurrencyTotal = text("Gems");
        controller->m_UIContractLevel = text("Level");
        controller->m_UISugarTimer = text("Timer");
        controller->m_SettingsButtonContainer = settings;
        controller->m_ExitButtonContainer = exit;
        controller->m_SugarStorageContainer = sugar;
        controller->m_sugarVisFrontImage = front;
        controller->m_sugarVisBar = image("Bar");
        controller->m_sugarVisOutlineImage = image("Outline");
        controller->m_SweetIcon = image("SweetIcon");
        controller->m_uiHueShiftMaterial = eng::Material::Create("UIHueShift", kTint);
        controller->m_contractRadial = &bar.CreateChild("ContractRadial");
        controller->m_helperFirstLevel = &bar.CreateChild("HelperFirstLevel");
        // Switched off by hand, as this hint changes only through SetStatusHelperSugarStorage in
        // these tests.
        eng::Object& reserveHint = bar.CreateChild("HelperSugarStorage");
        reserveHint.SetActive(false);
        controller->m_helperSugarStorage = &reserveHint;
        controller->m_ContractButton = &bar.CreateChild("Contract").AddComponent<eng::ui::Button>();
        // The settings and exit buttons sit on their containers, so hiding a container hides its
        // button too.
        controller->m_SettingsButton = &settings->AddComponent<eng::ui::Button>();
        controller->m_StatsButton = &bar.CreateChild("Stats").AddComponent<eng::ui::Button>();
        controller->m_ExitButton = &exit->AddComponent<eng::ui::Button>();
        world.Frames(1);
    }
    const std::string& Text(eng::Handle<eng::ui::Text>& label) { return label.Get()->text; }
    bool Shown(eng::Handle<eng::Object>& object) { return object.Get()->ActiveSelf(); }
    // Invokes the callback directly, without the event system, so neither position nor covering
    // menus matter. The frame lets the bar react.
    void Press(eng::Handle<eng::ui::Button>& button) {
        button.Get()->onClick.Invoke();
        world.Frames(1);
    }
    // Net worth and money just above what the contract after the current one asks for.
    void AffordNextContract() {
        // The result is dereferenced, so a contract after the current one must exist.
        const Contract& next = *world.Data().GetCopyContractByIndex(world.Profile().GetContractIndex() + 1);
        // Adds the difference, which may be negative, so the net worth ends at the requirement
        // plus 1 from either side. With a requirement of 500 and a worth of 200 it adds 301 and
        // reaches 501.
        testing_support::AddNetWorth(
            world.Profile(), next.m_factoryValueRequirement + 1 - world.Profile().GetFactoryNetworth());
        // Zero stands for no price seen yet, so the first sweet sets the value and later ones can
        // only lower it: costs of 30, 20 and 40 give 30, 20 and 20.
        double cheapest = 0;
        for (const SweetData* sweet : next.CalculateAvailableSweetChoices())
            cheapest = cheapest == 0 ? sweet->m_scCost : std::min(cheapest, sweet->m_scCost);
        world.Wallet().ModifyStandardCurrency(cheapest + 1 -
                                              world.Wallet().GetCurrentStandardCurrencyAmount());
        // No time passes, so nothing is earned on top of the amounts just set.
        world.Frames(1, 0);
    }
    void ExpectIconOf(const std::string& sweetUid);

    // Declared first, so the scene is there when the constructor builds the bar. The pointers
    // below refer to objects in that scene and own nothing.
    economy_tests::EconomyWorld world;
    TopBarController* controller = nullptr;
    eng::Object* settings = nullptr;
    eng::Object* exit = nullptr;
    eng::Object* sugar = nullptr;
    eng::ui::Image* front = nullptr;
};

// Compared with a small tolerance because blended and hue-shifted colours are float results.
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
    EXPECT_EQ(Text(controller->m_UIContractLevel), "Contract 1");

    world.Wallet().ModifyStandardCurrency(1234567);
    world.Wallet().SetPremiumCurrencyAmount(42);
    world.Frames(1);
    // A big gain counts up to the wallet rather than jumping.
    EXPECT_NE(Text(controller->m_UISoftCurrencyTotal), moneyText());
    world.Frames(50, 0.02);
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
    // A fill of 0.2 lies midway between 0.1, fully red, and 0.3, fully the stored colour: (0.2 -
    // 0.1) / (0.3 - 0.1) = 0.5.
    const eng::Color half{(red.r + kStored.r) / 2, (red.g + kStored.g) / 2, (red.b + kStored.b) / 2, 1};
    // At 0.1 the front is already red but the outline stays still; the pulse needs a fill below
    // that.
    const struct {
        float fill;
        eng::Color front;
        bool pulsing;
    } cases[] = {{1.0f, kStored, false}, {0.3f, kStored, false}, {0.2f, half, false},
                 {0.1f, red, false},     {0.05f, red, true},     {0.0f, red, true}};
    // Chosen so that the sine is clearly not zero: sin(5 * 0.25) is about 0.95, which a still
    // outline with alpha 0 cannot match.
    const float time = 0.25f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        ExpectColour(TopBarController::SugarBarColour(c.fill, kStored), c.front);
        // The outline stays red throughout and only its alpha changes, so a still outline is
        // transparent.
        eng::Color outline = red;
        outline.a = c.pulsing ? std::sin(5 * time) : 0.0f;
        ExpectColour(TopBarController::SugarOutlineColour(c.fill, time), outline);
    }
}

TEST_F(TopBar, TheFullReserveShowsTheStoredColour) {
    // Nothing has been tapped since the fixture was built, so the reserve is still full.
    ExpectColour(front->color, kStored);
}

TEST_F(TopBar, AFullScreenMenuSwapsSettingsForExitAndExitClosesIt) {
    EXPECT_TRUE(settings->ActiveSelf());
    EXPECT_FALSE(exit->ActiveSelf());
    FullScreenMenuContainer::Open(FullScreenMenuArgs());
    // The bar notices the menu during a frame, so the state is read only after one.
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
    // One entry means that the generic popup was closed and not just covered.
    ASSERT_EQ(world.Menus().Stack().size(), 1u);
    EXPECT_NE(dynamic_cast<ContractPopup*>(world.Menus().GetTopMenu()), nullptr);
}

// The sprite is the sweet's icon path, and the colour is the material's tint turned by the sweet's
// own hue shift, not the plain tint.
void TopBar::ExpectIconOf(const std::string& sweetUid) {
    const SweetData& sweet = *world.Data().GetSweetFromUID(sweetUid);
    const eng::ui::Image& icon = *controller->m_SweetIcon.Get();
    EXPECT_EQ(icon.sprite, sweet.m_iconPath);
    ExpectColour(icon.color, SweetPicture::ShiftHue(kTint, sweet.m_hueShift));
}

TEST_F(TopBar, TheSweetIconShowsTheCurrentSweetAndFollowsContractUpgrades) {
    ExpectIconOf(world.Profile().CurrentSweetUID());

    const Contract& next = *world.Data().GetCopyContractByIndex(1);
    // Stops the test here if the contract has no third sweet, because the lookups below
    // dereference what this id finds.
    ASSERT_FALSE(next.m_sweetC.empty());
    world.Profile().SetContractAndChoice(1, *world.Data().GetSweetFromUID(next.m_sweetC), false);
    world.Frames(1);
    // The profile has changed and a frame has passed, yet the icon is still the old one: the
    // controller does not poll the sweet.
    EXPECT_NE(controller->m_SweetIcon.Get()->sprite, world.Data().GetSweetFromUID(next.m_sweetC)->m_iconPath);
    // No frame runs before the check, so the handler must update the icon during SendEvent itself.
    Orlu::Events::EventManager::Instance().SendEvent(EventNames::m_ContractUpgraded);
    ExpectIconOf(next.m_sweetC);
}

TEST_F(TopBar, TheContractMarkerAndTheFirstLevelHintShowWhileTheNextContractIsAffordable) {
    EXPECT_FALSE(Shown(controller->m_contractRadial));
    EXPECT_FALSE(Shown(controller->m_helperFirstLevel));

    AffordNextContract();
    EXPECT_TRUE(Shown(controller->m_contractRadial));
    EXPECT_TRUE(Shown(controller->m_helperFirstLevel));

    // A net worth equal to the requirement is not yet enough (the check is strict).
    const double requirement = world.Data().GetCopyContractByIndex(1)->m_factoryValueRequirement;
    // The worth stands at the requirement plus 1, so this adds -1 and lands exactly on the
    // requirement. The money still suffices, so the net worth alone turns the marker off.
    testing_support::AddNetWorth(world.Profile(), requirement - world.Profile().GetFactoryNetworth());
    world.Frames(1, 0);
    EXPECT_FALSE(Shown(controller->m_contractRadial));
    EXPECT_FALSE(Shown(controller->m_helperFirstLevel));

    // The hint gives way while the contract popup is open, the marker stays.
    AffordNextContract();
    Press(controller->m_ContractButton);
    EXPECT_TRUE(world.Menus().IsMenuInStack<ContractPopup>());
    EXPECT_TRUE(Shown(controller->m_contractRadial));
    EXPECT_FALSE(Shown(controller->m_helperFirstLevel));
    // The contract popup is now covered but still open, and the hint stays away.
    GenericPopup::Show(PopupArgs("Title", "Body", "OK"));
    world.Frames(1, 0);
    EXPECT_FALSE(Shown(controller->m_helperFirstLevel));
    // With the menus gone the hint returns, as the contract is still the first one and the next is
    // still affordable.
    world.Menus().DestroyAllMenus();
    world.Frames(1, 0);
    EXPECT_TRUE(Shown(controller->m_helperFirstLevel));

    // Past the first contract only the marker is shown.
    const Contract& second = *world.Data().GetCopyContractByIndex(1);
    // The current index is now 1, so AffordNextContract aims at the contract with index 2.
    world.Profile().SetContractAndChoice(1, *world.Data().GetSweetFromUID(second.m_sweetA), false);
    AffordNextContract();
    EXPECT_TRUE(Shown(controller->m_contractRadial));
    EXPECT_FALSE(Shown(controller->m_helperFirstLevel));
}

TEST_F(TopBar, TheStatsAndSettingsButtonsReplaceOpenMenusWithTheirPopup) {
    // The handles are held by reference because Press takes a reference that is not const.
    const struct {
        eng::Handle<eng::ui::Button>& button;
        std::string menu;
    } cases[] = {{controller->m_StatsButton, "StatsPopup"}, {controller->m_SettingsButton, "SettingsPopup"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        GenericPopup::Show(PopupArgs("Title", "Body", "OK"));
        Press(c.button);
        world.Frames(1);
        ASSERT_EQ(world.Menus().Stack().size(), 1u);
        // Compares by name, so one loop serves both popup types; the actual name is printed on
        // failure.
        EXPECT_NE(world.TopMenu().find(c.menu), std::string::npos) << world.TopMenu();
        world.Menus().DestroyAllMenus();
        world.Frames(1);
    }
}

TEST_F(TopBar, TheReserveHintFollowsItsSwitchAndTheUpdateGateHidesTheButtonsForGood) {
    EXPECT_FALSE(Shown(controller->m_helperSugarStorage));
    // The switch works at once, without a frame in between.
    controller->SetStatusHelperSugarStorage(true);
    EXPECT_TRUE(Shown(controller->m_helperSugarStorage));
    controller->SetStatusHelperSugarStorage(false);
    EXPECT_FALSE(Shown(controller->m_helperSugarStorage));

    controller->DisableTopBarBottoms();
    // Checks the objects' own switches. Exit is already hidden on the game screen, so the
    // full-screen menu below is what would normally bring it back, and closing that menu would
    // normally bring back settings.
    const auto hidden = [this] {
        return !controller->m_ContractButton.Get()->gameObject().ActiveSelf() && !settings->ActiveSelf() &&
               !exit->ActiveSelf();
    };
    EXPECT_TRUE(hidden());
    // Neither a full-screen menu nor its closing brings them back.
    FullScreenMenuContainer::Open(FullScreenMenuArgs());
    world.Frames(1);
    EXPECT_TRUE(hidden());
    world.Menus().DestroyAllMenus();
    world.Frames(2);
    EXPECT_TRUE(hidden());
}

TEST_F(TopBar, TheReserveBarFollowsTheTapControllerAndTurnsRedWhenNearlyEmpty) {
    // Taps every frame until less than a tenth is left.
    for (int frame = 0; frame < 2000 && TapController::GetTapRatio() <= 0.95f; ++frame) {
        world.Tap().ProductionButtonClicked();
        world.Frames(1);
    }
    // Tells a loop that reached its goal from one that ran out of frames.
    ASSERT_GT(TapController::GetTapRatio(), 0.95f);
    const float fill = 1.0f - TapController::GetTapRatio();
    EXPECT_FLOAT_EQ(controller->m_sugarVisBar.Get()->fillAmount, fill);
    ExpectColour(front->color, TopBarController::kLowReserveColour);
    // The pulse depends on the clock, so the expected colour uses the same time; no frame may run
    // between the bar's update and this check.
    ExpectColour(controller->m_sugarVisOutlineImage.Get()->color,
                 TopBarController::SugarOutlineColour(fill, eng::Time::time()));

    // Idle, the reserve refills after the recovery delay and the timer counts down.
    world.Frames(60 * 10);
    // The reserve must still be refilling here, as a full one would leave no countdown to compare.
    EXPECT_GT(TapController::GetTimeUntilFull(), 0.0f);
    EXPECT_EQ(Text(controller->m_UISugarTimer),
              Orlu::TimeUtils::SecondsToTimeStringMinSeconds(TapController::GetTimeUntilFull()));
}

TEST(TopBarState, TheLoadingStateSwitchesTheThreeButtonsOffAndOn) {
    // This component needs no economy, so a bare runtime and three buttons are enough.
    testing_support::TestRuntime rt;
    eng::Object& bar = rt->Scenes().Persistent().CreateObject("TopBarContainer");
    auto& state = bar.AddComponent<UISetTopBarState>();
    eng::ui::Button* buttons[] = {&bar.CreateChild("Contract").AddComponent<eng::ui::Button>(),
                                  &bar.CreateChild("Exit").AddComponent<eng::ui::Button>(),
                                  &bar.CreateChild("Settings").AddComponent<eng::ui::Button>()};
    state.m_ContractButton = buttons[0];
    state.m_ExitButton = buttons[1];
    state.m_SettingsButton = buttons[2];
    // Off comes first, so that the second pass has to switch the buttons back on and cannot
    // succeed on their starting state.
    for (const bool enabled : {false, true}) {
        state.SetEnabledState(enabled);
        for (const eng::ui::Button* button : buttons) EXPECT_EQ(button->interactable, enabled);
    }
}
