#include "src/scenes/EconomyObjects.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/boosts/AutoTapRadialTimer.h"
#include "src/boosts/BoostRadialTimer.h"
#include "src/economy/EarlyAccessRewards.h"
#include "src/economy/RandomRewardsController.h"
#include "src/hud/UpdateUICurrentBonus.h"
#include "src/hud/UpdateUICurrentProductionRate.h"
#include "src/interaction/TapController.h"
#include "src/interaction/TapProductionAction.h"
#include "src/ui/FullScreenMenuContainer.h"
#include "src/ui/FullScreenUpgradesGroup.h"
#include "src/ui/UiBuilder.h"

namespace Caramora {
namespace {

using eng::Object;
using UB = UiBuilder;

constexpr eng::Color kSugar{0.98f, 0.85f, 0.35f, 1};
constexpr eng::Color kTrack{0, 0, 0, 0.35f};

// Works for any component with `m_background` and `m_radialFill` image pointers, so both boost
// timers share one layout.
template <class Timer>
void RadialTimer(Object& hud, const char* name, float x) {
    Object& root = UB::Node(hud, name, {1, 0}, {x, 260}, {90, 90});
    auto& timer = root.AddComponent<Timer>();
    Object& back = UB::Node(root, "Background", {0.5f, 0.5f}, {0, 0}, {90, 90});
    timer.m_background = &UB::Panel(back, kTrack, "rounded");
    // 80 units inside a background of 90 leave a rim of 5 around the pie.
    Object& fill = UB::Node(back, "RadialFill", {0.5f, 0.5f}, {0, 0}, {80, 80});
    // A pie that empties clockwise as the boost runs out.
    auto& image = UB::Panel(fill, kSugar);
    image.fillMethod = eng::ui::FillMethod::Radial360;
    timer.m_radialFill = &image;
}

// The control sits in the thumb's corner, off the factory, so drags and pinches over the world
// do not start on it.
void ProductionControl(Object& hud) {
    auto& button =
        UB::MakeButton(hud, "ProductionButton", {1, 0}, {-150, 130}, {170, 170}, UiColors::kBar, "TAP");
    button.onClick.AddListener([] { TapProductionAction().Run(); });
    Object& rate = UB::Node(hud, "EarnRate", {0.5f, 0}, {0, 95}, {420, 50});
    // Upright, under the control and right of the bonus, which would leave the narrower screen.
    rate.GetComponent<eng::ui::RectTransform>()->PlaceUpright({60, 60}, {380, 50});
    rate.AddComponent<UpdateUICurrentProductionRate>().m_UICurrentProductionRateTotal =
        &UB::Label(rate, "Text", "<sprite=1> 0 /s", 30, UiColors::kWhite);
    auto& bonusButton =
        UB::MakeButton(hud, "CurrentBonus", {0.5f, 0}, {-300, 95}, {140, 50}, kTrack, "+0.0%");
    bonusButton.gameObject().GetComponent<eng::ui::RectTransform>()->PlaceUpright({-262, 60}, {140, 50});
    auto& bonus = bonusButton.gameObject().AddComponent<UpdateUICurrentBonus>();
    bonus.m_button = &bonusButton;
    bonus.m_text = bonusButton.gameObject().GetComponentInChildren<eng::ui::Text>();
    // A strip under the text carries the bonus colour; the text alone is hard to read at a glance.
    bonus.m_infoFill = &UB::Panel(UB::Node(bonusButton.gameObject(), "InfoFill", {0.5f, 0}, {0, 5}, {120, 6}),
                                  UiColors::kWhite, "rounded");
}

}  // namespace

void EconomyObjects::Build(eng::Scene& scene, Object& hud) {
    scene.CreateObject(TapController::kObjectName).AddComponent<TapController>();
    ProductionControl(hud);
    RadialTimer<BoostRadialTimer>(hud, "BoostRadialTimer", -80);
    RadialTimer<AutoTapRadialTimer>(hud, "AutoTapRadialTimer", -180);
    auto& staff =
        UB::MakeButton(hud, "StaffButton", {0, 0}, {110, 150}, {160, 70}, UiColors::kConfirm, "Staff");
    // Upright, under the menu buttons' column spaced for a thumb.
    staff.gameObject().GetComponent<eng::ui::RectTransform>()->PlaceUpright({110, 150}, {160, 84});
    staff.onClick.AddListener([] {
        FullScreenMenuContainer::Show(
            FullScreenMenuArgs(eUpgradesMenu, FullScreenUpgradesGroup::kFactoryManagementPage));
    });
    scene.CreateObject("RandomRewardsController").AddComponent<RandomRewardsController>();
    Object& earlyAccess = scene.CreateObject("EarlyAccessRewards");
    // Under the top bar, clear of the menu buttons' column (landscape) and of the quest card and its
    // button (upright).
    Object& badge = UB::Node(hud, "EarlyAccessBadge", {0, 1}, {110, -88}, {190, 40});
    badge.GetComponent<eng::ui::RectTransform>()->PlaceUpright({1, 1}, {-10, -330}, {200, 44});
    UB::Decoration(badge, UiColors::kInk, "rounded");
    UB::Label(badge, "Text", "Early access", 24, UiColors::kWhite);
    earlyAccess.AddComponent<EarlyAccessRewards>().m_eeRewardsObject = &badge;
}

}  // namespace Caramora
