#include "src/scenes/TutorialPrefabs.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "src/core/GlobalController.h"
#include "src/persistence/ProfileManager.h"
#include "src/tutorial/FTUEManager.h"
#include "src/tutorial/GameFtueWorld.h"
#include "src/tutorial/HelperAttractUI.h"
#include "src/tutorial/TheGuideGuyUI.h"
#include "src/tutorial/UIFtueControl.h"
#include "src/ui/MenuManager.h"
#include "src/ui/UiBuilder.h"

namespace Caramora {
namespace {

using eng::Object;
using eng::Vec2;
using F = FtueUiFlags;
using UB = UiBuilder;

constexpr eng::Color kPointer{1.0f, 0.84f, 0.2f, 1};
constexpr eng::Color kGuideFace{0.98f, 0.62f, 0.72f, 1};

// A bobbing arrow on `parent`, pointing the way its sprite points.
Object& Pointer(Object& parent, const char* name, Vec2 anchor, Vec2 position, const char* sprite) {
    Object& arrow = UB::Node(parent, name, anchor, position, {56, 56});
    UB::Decoration(arrow, kPointer, sprite);
    arrow.AddComponent<HelperAttractUI>();
    return arrow;
}

// Puts the piece at `path` under the tutorial through a canvas group on it: other code switches
// some of these pieces on and off itself.
UIFtueControl* Control(Object& holder, Object& hud, const char* path, F flag, Object* highlight = nullptr) {
    Object* piece = hud.FindChild(path);
    if (!piece) return nullptr;
    auto* group = piece->GetComponent<eng::ui::CanvasGroup>();
    if (!group) group = &piece->AddComponent<eng::ui::CanvasGroup>();
    auto& control = holder.AddComponent<UIFtueControl>();
    control.m_uiFlag = flag;
    control.m_objectCanvasGroup = group;
    control.m_highlight = highlight;
    return &control;
}

// A pointer shown only while the tutorial runs and its flag is set.
void Helper(Object& holder, Object& arrow, F flag) {
    auto& control = holder.AddComponent<UIFtueControl>();
    control.m_uiFlag = flag;
    control.m_object = &arrow;
    control.m_showOnlyInFtue = true;
}

void HudControls(Object& hud) {
    Object& holder = hud.CreateChild("FtueControls");
    Object* bar = hud.FindChild("TopBarContainer");
    Object& upgradesArrow = Pointer(hud, "HighlightUpgrades", {0, 0}, {110, 320}, "arrow_down");
    Control(holder, hud, "UpgradesButton", F::ButtonUpgrades, &upgradesArrow);
    Control(holder, hud, "QuestsButton", F::ButtonQuests);
    Control(holder, hud, "LeaderboardButton", F::ButtonSocial);
    Control(holder, hud, "ShopButton", F::ButtonShop);
    Control(holder, hud, "StaffButton", F::ButtonSocial);
    Control(holder, hud, "TopBarContainer", F::TopBar);
    Control(holder, hud, "EarnRate", F::EarnRate);
    Control(holder, hud, "ProductionButton", F::EarnRate);
    Control(holder, hud, "CurrentQuest", F::QuestPreview);
    if (!bar) return;
    Object& exitArrow = Pointer(*bar, "HighlightExit", {1, 0.5f}, {-90, -76}, "arrow_up");
    Control(holder, *bar, "ExitButton", F::ButtonFullScreenExit, &exitArrow);
    Control(holder, *bar, "Money", F::TopBarSoft);
    Control(holder, *bar, "Gems", F::TopBarHard);
    Control(holder, *bar, "ContractButton", F::TopBarContract);
    Control(holder, *bar, "SweetIconSlot", F::TopBarContract);
    Control(holder, *bar, "SettingsButton", F::TopBarSettings);
    Control(holder, *bar, "StatsButton", F::TopBarStats);
    Control(holder, *bar, "InfoButton", F::TopBarStats);
    Control(holder, *bar, "SugarStorageContainer", F::TopBarSugarInfo);
    Helper(holder, Pointer(*bar, "HelperMoney", {0, 0.5f}, {170, -76}, "arrow_up"), F::HelperTopBarSoft);
    Helper(holder, Pointer(*bar, "HelperSugar", {0.5f, 0}, {0, -120}, "arrow_up"), F::HelperTopBarSugarInfo);
    Helper(holder, Pointer(*bar, "HelperExit", {1, 0.5f}, {-90, -76}, "arrow_up"), F::HelperTopBarExit);
    Helper(holder, Pointer(hud, "HelperQuest", {1, 1}, {-250, -240}, "arrow_up"), F::HelperQuestPreview);
}

// The guide: a darkening layer that holds the rest of the screen while a line waits for OK, and a
// panel low on the screen with the guide's face, the line and the OK button.
void Guide(eng::Scene& scene) {
    Object& canvas = UB::Canvas(scene.CreateObject("FtueCanvas"), TutorialPrefabs::kGuideSortingOrder);
    canvas.AddComponent<eng::ui::GraphicRaycaster>();
    auto& guide = canvas.AddComponent<TheGuideGuyUI>();
    Object& darkening = UB::Fill(canvas, "Darkening");
    UB::Panel(darkening, UiColors::kDim);
    darkening.SetActive(false);
    guide.m_darkening = &darkening;
    Object& panel = canvas.CreateChild("GuideGuy");
    auto& rect = panel.AddComponent<eng::ui::RectTransform>();
    rect.anchorMin = {0.04f, 0};
    rect.anchorMax = {0.66f, 0};
    rect.pivot = {0.5f, 0};
    rect.anchoredPosition = {0, 40};
    rect.sizeDelta = {0, 170};
    // Upright the bottom of the screen is the menu buttons' and the production control's: the guide
    // speaks from above the control, right of the buttons, in a taller panel.
    rect.PlaceUpright({1, 0}, {-8, 312}, {432, 230});
    UB::Decoration(panel, UiColors::kPanel, "rounded");
    guide.m_panel = &panel;
    panel.SetActive(false);
    Object& face = UB::At(panel, "Face", 16, 20, {110, 110});
    face.GetComponent<eng::ui::RectTransform>()->PlaceUpright({16, -16}, {96, 96});
    UB::Decoration(face, kGuideFace, "rounded");
    UB::Label(face, "Eyes", "^_^", 34, UiColors::kInk);
    Object& line = panel.CreateChild("Line");
    auto& lineRect = line.AddComponent<eng::ui::RectTransform>();
    lineRect.anchorMin = {0, 0};
    lineRect.anchorMax = {1, 1};
    lineRect.sizeDelta = {-300, -24};
    lineRect.anchoredPosition = {-14, 0};
    // Upright the line takes the panel right of the face, and the button goes under the face.
    lineRect.PlaceUpright({59, 0}, {-146, -24});
    guide.m_text = &UB::TextOn(line, 30, UiColors::kInk, eng::ui::HorizontalAlign::Left);
    guide.m_okButton =
        &UB::MakeButton(panel, "OkButton", {1, 0.5f}, {-80, 0}, {120, 84}, UiColors::kConfirm, "OK");
    guide.m_okButton.Get()->gameObject().GetComponent<eng::ui::RectTransform>()->PlaceUpright(
        {0, 0}, {16, 16}, {96, 84});
    auto& dismissal = UB::MakeButton(canvas, "DismissalButton", {0.5f, 0.5f}, {}, {0, 0}, {0, 0, 0, 0}, "");
    dismissal.gameObject().GetComponent<eng::ui::RectTransform>()->Stretch();
    guide.m_dismissalButton = &dismissal;
    dismissal.gameObject().SetActive(false);
}

}  // namespace

void TutorialPrefabs::Manager(Object& profile) {
    auto& manager = profile.AddComponent<FTUEManager>();
    manager.m_world = std::make_unique<GameFtueWorld>();
    manager.m_isFirstRun = [] {
        const ProfileManager* profile = GlobalController::ProfileManager();
        return profile && profile->IsPlayerFirstRun();
    };
}

void TutorialPrefabs::Hud(eng::Scene& scene, Object& hud, MenuManager& menus) {
    HudControls(hud);
    Guide(scene);
    menus.SetTutorialFinishedQuery([] {
        const FTUEManager* ftue = GlobalController::Get<FTUEManager>();
        return !ftue || ftue->FTUEFinished();
    });
}

}  // namespace Caramora
