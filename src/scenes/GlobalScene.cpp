#include "src/scenes/GlobalScene.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxVolume.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "src/audio/AudioManager.h"
#include "src/contracts/PlayStateReport.h"
#include "src/core/GlobalController.h"
#include "src/core/IntroController.h"
#include "src/core/SceneLoaded.h"
#include "src/core/Utils.h"
#include "src/economy/CurrencyManager.h"
#include "src/hud/BottomBarController.h"
#include "src/hud/Celebration.h"
#include "src/hud/FloatingNumbers.h"
#include "src/hud/TopBarController.h"
#include "src/interaction/CameraManager.h"
#include "src/interaction/InputManager.h"
#include "src/interaction/LevelBounds.h"
#include "src/interaction/TapController.h"
#include "src/scenes/EconomyObjects.h"
#include "src/scenes/FullScreenMenuPrefab.h"
#include "src/scenes/MenuPrefabs.h"
#include "src/scenes/NotificationPrefabs.h"
#include "src/scenes/QuestPrefabs.h"
#include "src/scenes/TutorialPrefabs.h"
#include "src/scenes/WorldPrefabs.h"
#include "src/shop/IAPManager.h"
#include "src/shop/ThemeScenery.h"
#include "src/ui/ButtonPunch.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/MenuManager.h"
#include "src/ui/UISetTopBarState.h"
#include "src/ui/UiBuilder.h"

namespace Caramora {
namespace {

using eng::Object;
using eng::Vec2;
using eng::Vec3;
using nlohmann::json;
using UB = UiBuilder;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr eng::Color kSugar{0.98f, 0.85f, 0.35f, 1};
// Translucent black and white: these shades darken or lighten what lies behind them instead of
// covering it.
constexpr eng::Color kTrack{0, 0, 0, 0.35f};
constexpr eng::Color kSlot{1, 1, 1, 0.18f};
// The marker and hint arrows, and the tint the sweet icon's hue shift turns.
constexpr eng::Color kMarker{1.0f, 0.84f, 0.2f, 1};
constexpr eng::Color kSweetTint{0.93f, 0.3f, 0.36f, 1};

// The camera rig: the intro moves the rig; the camera and its listener sit on it.
CameraManager& CameraRig(eng::Scene& scene, const json& layout) {
    // The layout has to be a JSON object, if only an empty one, because value() throws on other
    // types. A missing key takes the default beside it.
    Object& rig = scene.CreateObject("CameraManager");
    Object& cameraObject = rig.CreateChild("Main Camera");
    cameraObject.SetTag("MainCamera");
    const float pitch = layout.value("pitch", 35.0f), yaw = layout.value("yaw", 45.0f);
    cameraObject.transform().localRotation = eng::Quat::Euler(pitch, yaw, 0);
    auto& camera = cameraObject.AddComponent<eng::Camera>();
    camera.orthographicSize = layout.value("orthographicSize", 40.0f);
    // The rotation is set first because Forward() follows it. Backing off along the view direction
    // keeps the rig's origin in the middle of the picture, 150 units ahead by default. The view is
    // orthographic, so this distance does not change how large things look; orthographicSize does.
    cameraObject.transform().localPosition = camera.Forward() * -layout.value("distance", 150.0f);
    Object& listener = cameraObject.CreateChild("AudioListener");
    listener.AddComponent<eng::AudioListener>();
    auto& manager = rig.AddComponent<CameraManager>();
    manager.m_camera = &camera;
    // The listener is an object of its own under the camera, so it can be moved without moving the
    // view.
    manager.m_audioListener = &listener;
    return manager;
}

// Returns the box so that Build can give the same volume to the CameraManager as its limits.
eng::BoxVolume& Bounds(eng::Scene& scene, const json& layout) {
    Object& object = scene.CreateObject("LevelBounds");
    auto& box = object.AddComponent<eng::BoxVolume>();
    // A missing key gives a null json here, and the default goes to ReadVec3 along with it.
    box.center = WorldPrefabs::ReadVec3(layout.value("center", json()), {2, 0, 19});
    box.size = WorldPrefabs::ReadVec3(layout.value("size", json()), {120, 40, 120});
    // Has to follow the reading of the size: taken earlier, it would be the size a new BoxVolume
    // starts with.
    object.AddComponent<LevelBounds>().m_boxSize = box.size;
    return box;
}

// Only the direction comes from the layout; the light's other settings stay as a new Light has
// them.
void Sun(eng::Scene& scene, const json& layout) {
    Object& sun = scene.CreateObject("Sun");
    sun.transform().localRotation =
        eng::Quat::Euler(layout.value("pitch", 55.0f), layout.value("yaw", -30.0f), 0);
    sun.AddComponent<eng::Light>();
}

std::string Translated(const char* key) {
    return Orlu::Utils::GetTranslation(key).value_or("");
}

void ShowWelcome() {
    GenericPopup::Show(PopupArgs(Translated("FTUE/UID_WELCOME"), Translated("FTUE/UID_WELCOME_PT3"),
                                 Translated("POPUPS/BUTTON/TEXT/DISMISS")));
}

// On a screen held upright the top bar is 720 units wide and two rows tall: the wallet and the
// buttons on top, the contract and the tap reserve below. Its controls are large enough for a thumb
// on a small phone, where a unit is half a point, so they do not grow into each other there. Upright
// places are given from the bar's middle line (rows at +48 and -48), or from its corners.
constexpr float kUprightTopRow = 48;
constexpr float kUprightLowerRow = -48;
constexpr float kUprightRowHeight = 84;

void Upright(Object& object, eng::Vec2 position, eng::Vec2 size) {
    object.GetComponent<eng::ui::RectTransform>()->PlaceUpright(position, size);
}

// The contract button with its level, the current sweet's icon beside it, the marker that the next
// contract is affordable and, on the first contract, an arrow pointing at the button.
void ContractSlot(Object& bar, TopBarController& topBar) {
    // The button says what it is: "Contract 1".
    auto& contract = UB::MakeButton(bar, "ContractButton", {0, 0.5f}, {782, 0}, {130, 64}, UiColors::kConfirm,
                                    "Contract 1");
    Upright(contract.gameObject(), {100, kUprightLowerRow}, {180, kUprightRowHeight});
    topBar.m_ContractButton = &contract;
    topBar.m_UIContractLevel = &UB::ButtonText(contract, 21);
    Object& marker = UB::Node(contract.gameObject(), "ContractRadial", {1, 1}, {-4, -4}, {24, 24});
    UB::Panel(marker, kMarker, "rounded").raycastTarget = false;
    marker.SetActive(false);
    topBar.m_contractRadial = &marker;
    Object& slot = UB::Node(bar, "SweetIconSlot", {0, 0.5f}, {722, 0}, {52, 52});
    Upright(slot, {8, kUprightLowerRow}, {kUprightRowHeight, kUprightRowHeight});
    UB::Panel(slot, kSlot, "rounded");
    topBar.m_SweetButton = &slot.AddComponent<eng::ui::Button>();
    Object& iconNode = UB::Node(slot, "SweetIcon", kCentre, {}, {40, 40});
    Upright(iconNode, {}, {64, 64});
    auto& icon = UB::Panel(iconNode, UiColors::kWhite);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    topBar.m_SweetIcon = &icon;
    topBar.m_uiHueShiftMaterial = eng::Material::Create("UIHueShift", kSweetTint);
    Object& hint = UB::Node(bar, "HelperFirstLevel", {0, 0}, {822, -52}, {48, 48});
    Upright(hint, {166, -52}, {48, 48});
    UB::Panel(hint, kMarker, "arrow_up").raycastTarget = false;
    hint.SetActive(false);
    topBar.m_helperFirstLevel = &hint;
}

// A layer of the reserve's bar, inset from the bar's edges by `inset` units across and down.
Object& ReserveLayer(Object& reserve, const char* name, eng::Vec2 inset) {
    Object& layer = UB::Fill(reserve, name);
    layer.GetComponent<eng::ui::RectTransform>()->sizeDelta = {-2 * inset.x, -2 * inset.y};
    return layer;
}

// The tap reserve hangs under the bar (upright it is the lower row's right part): an outline that
// pulses while it runs dry, the fill, the refill timer beside it and the hint the in-game
// notifications point with.
void TapReserve(Object& bar, TopBarController& topBar) {
    Object& reserve = UB::Node(bar, "SugarStorageContainer", {0.5f, 0}, {0, -48}, {440, 40});
    reserve.GetComponent<eng::ui::RectTransform>()->PlaceUpright({1, 0}, {-124, 22}, {290, 56});
    topBar.m_SugarStorageContainer = &reserve;
    auto& outline = UB::Panel(ReserveLayer(reserve, "Outline", {}), {1, 0, 0, 0}, "rounded");
    outline.raycastTarget = false;
    topBar.m_sugarVisOutlineImage = &outline;
    UB::Panel(ReserveLayer(reserve, "Track", {7, 5}), kTrack, "rounded");
    topBar.m_SugarStorageButton = &reserve.AddComponent<eng::ui::Button>();
    // A plain bar: the rounded sprite is drawn sliced, which ignores the fill amount.
    auto& fill = UB::Panel(ReserveLayer(reserve, "Fill", {12, 9}), kSugar);
    topBar.m_sugarVisBar = &fill;
    topBar.m_sugarVisFrontImage = &fill;
    Object& timer = UB::Node(reserve, "SugarTimer", {1, 0.5f}, {130, 0}, {120, 36});
    Upright(timer, {116, 0}, {106, 40});
    topBar.m_UISugarTimer = &UB::Label(timer, "Text", "", 26, UiColors::kWhite);
    // The bar says what it holds, and a press explains it.
    UB::Label(UB::Node(reserve, "SugarLabel", kCentre, {}, {200, 30}), "Text", Translated("HUD/SUGAR/LABEL"),
              22, UiColors::kInk);
    reserve.AddComponent<eng::ui::Button>().onClick.AddListener([] {
        GenericPopup::Show(PopupArgs(Translated("HUD/SUGAR/TITLE"), Translated("HUD/SUGAR/BODY"),
                                     Translated("POPUPS/BUTTON/TEXT/DISMISS")));
    });
    Object& hint = UB::Node(reserve, "HelperSugarStorage", {0.5f, 0}, {0, -50}, {44, 44});
    UB::Panel(hint, kMarker, "arrow_up").raycastTarget = false;
    hint.SetActive(false);
    topBar.m_helperSugarStorage = &hint;
}

// The right-hand buttons: the welcome text, the stats, and the settings button that gives way to
// the exit button over full-screen menus. The loading indicator disables the contract, settings
// and exit buttons while it waits.
void TopBarButtons(Object& bar, TopBarController& topBar) {
    const eng::Vec2 uprightSize{92, kUprightRowHeight};
    auto& info = UB::MakeButton(bar, "InfoButton", {1, 0.5f}, {-190, 0}, {76, 64}, UiColors::kConfirm, "?");
    info.onClick.AddListener(&ShowWelcome);
    Upright(info.gameObject(), {-108, kUprightTopRow}, uprightSize);
    auto& stats =
        UB::MakeButton(bar, "StatsButton", {1, 0.5f}, {-284, 0}, {76, 64}, UiColors::kConfirm, "Stats");
    Upright(stats.gameObject(), {-208, kUprightTopRow}, uprightSize);
    stats.gameObject().GetComponentInChildren<eng::ui::Text>()->fontSize = 20;
    topBar.m_StatsButton = &stats;
    auto& settings =
        UB::MakeButton(bar, "SettingsButton", {1, 0.5f}, {-90, 0}, {76, 64}, UiColors::kCancel, "=");
    Upright(settings.gameObject(), {-8, kUprightTopRow}, uprightSize);
    topBar.m_SettingsButton = &settings;
    topBar.m_SettingsButtonContainer = &settings.gameObject();
    auto& exit = UB::MakeButton(bar, "ExitButton", {1, 0.5f}, {-90, 0}, {76, 64}, UiColors::kCancel, "X");
    Upright(exit.gameObject(), {-8, kUprightTopRow}, uprightSize);
    topBar.m_ExitButtonContainer = &exit.gameObject();
    topBar.m_ExitButton = &exit;
    auto& state = bar.AddComponent<UISetTopBarState>();
    state.m_ContractButton = topBar.m_ContractButton;
    state.m_SettingsButton = &settings;
    state.m_ExitButton = &exit;
}

// The heads-up display: the top bar with the player's money and gems, the contract slot, the tap
// reserve and the buttons on the right.
eng::ui::CanvasGroup& Hud(eng::Scene& scene, eng::ui::Image*& blocking) {
    Object& hud = UB::Canvas(scene.CreateObject("HUDCanvas"), 0);
    hud.AddComponent<eng::ui::GraphicRaycaster>();
    auto& group = hud.AddComponent<eng::ui::CanvasGroup>();
    Object& bar = hud.CreateChild("TopBarContainer");
    auto& rect = bar.AddComponent<eng::ui::RectTransform>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, FullScreenMenuPrefab::kTopBarHeight};
    rect.PlaceUpright({}, {0, FullScreenMenuPrefab::kUprightTopBarHeight});
    blocking = &UB::Panel(bar, UiColors::kBar);
    const auto counter = [&bar](const char* name, float x, const char* text, float uprightX,
                                float uprightWidth) {
        Object& slot = UB::Node(bar, name, {0, 0.5f}, {x, 0}, {260, 64});
        Upright(slot, {uprightX, kUprightTopRow}, {uprightWidth, 72});
        UB::Panel(slot, kSlot, "rounded");
        auto& label = UB::Label(slot, "Text", text, 34, UiColors::kWhite);
        label.gameObject().SetName(name + std::string("Text"));
        return &label;
    };
    auto& topBar = bar.AddComponent<TopBarController>();
    topBar.m_UISoftCurrencyTotal = counter("Money", 170, "<sprite=1> 0", 8, 246);
    topBar.m_UIHardCurrencyTotal = counter("Gems", 450, "<sprite=0> 0", 262, 148);
    ContractSlot(bar, topBar);
    TapReserve(bar, topBar);
    TopBarButtons(bar, topBar);
    return group;
}

// The bottom bar: a column of menu buttons above the staff button, the shop and leaderboard ones
// with an icon that shows a padlock while they are locked.
void BottomBar(Object& hud) {
    auto& bar = hud.CreateChild("BottomBarContainer").AddComponent<BottomBarController>();
    // Upright the column is spaced for buttons grown to a thumb's height on a small phone.
    const auto button = [&hud](const char* name, const char* text, int row) {
        auto& made =
            UB::MakeButton(hud, name, {0, 0}, {110, 240 + 90.0f * row}, {160, 70}, UiColors::kConfirm, text);
        Upright(made.gameObject(), {110, 246 + 96.0f * row}, {160, 84});
        return &made;
    };
    // A badge on the button's corner, clear of its label.
    const auto icon = [](eng::ui::Button* button) {
        return &UB::Panel(UB::Node(button->gameObject(), "Icon", {1, 1}, {2, 2}, {30, 30}), UiColors::kWhite);
    };
    bar.m_UpgradeMenuButton = button("UpgradesButton", "Upgrades", 0);
    bar.m_QuestsMenuButton = button("QuestsButton", "Quests", 1);
    bar.m_LeaderboardMenuButton = button("LeaderboardButton", "Compete", 2);
    bar.m_ShopMenuButton = button("ShopButton", "Shop", 3);
    bar.m_LeaderboardButtonBackground =
        bar.m_LeaderboardMenuButton.Get()->gameObject().GetComponent<eng::ui::Image>();
    bar.m_ShopButtonBackground = bar.m_ShopMenuButton.Get()->gameObject().GetComponent<eng::ui::Image>();
    bar.m_LeaderboardButtonIcon = icon(bar.m_LeaderboardMenuButton.Get());
    bar.m_ShopButtonIcon = icon(bar.m_ShopMenuButton.Get());
    bar.m_LeaderboardSprite = "arrow_up";
    bar.m_ShopSprite = "gem";
    bar.m_PadlockSprite = "lock";
    bar.m_UnlockedBackground = UiColors::kConfirm;
}

// What answers the player: numbers that float up from the production control on a tap and down from
// the money counter on a big gain, the fanfare of a taken contract, and the squeeze of a pressed
// button. Built last so they draw over the rest of the display.
void Juice(eng::Scene& scene, Object& hud) {
    Object& floating = hud.CreateChild("FloatingNumbers");
    floating.AddComponent<eng::ui::RectTransform>().Stretch();
    auto& numbers = floating.AddComponent<FloatingNumbers>();
    if (auto* bar = hud.FindChild("TopBarContainer")->GetComponent<TopBarController>())
        bar->m_floatingNumbers = &numbers;
    Object* production = hud.FindChild("ProductionButton");
    production->GetComponent<eng::ui::Button>()->onClick.AddListener([&numbers, production] {
        const CurrencyManager* wallet = GlobalController::CurrencyManager();
        if (!wallet || TapController::GetTapsRemaining() <= 0) return;
        // What the taps have earned since the last number, not the rate: the first tap of a run has
        // earned nothing yet.
        if (const double earned = TapController::TakeTapEarnings(); earned > 0)
            numbers.Pop("+" + wallet->ConvertCurrencyToStringShortID(earned), *production, UiColors::kWhite);
    });
    Object& fanfare = hud.CreateChild("Celebration");
    fanfare.AddComponent<eng::ui::RectTransform>().Place(kCentre, {0, 60}, {0, 0});
    auto& celebration = fanfare.AddComponent<Celebration>();
    for (int i = 0; i < Celebration::kConfetti; ++i) {
        Object& piece = UB::Node(fanfare, "Confetti" + std::to_string(i), kCentre, {}, {14, 22});
        auto& image = UB::Panel(piece, UiColors::kWhite);
        image.raycastTarget = false;
        celebration.m_confetti.emplace_back(&image);
    }
    auto& banner =
        UB::Label(UB::Node(fanfare, "Banner", kCentre, {}, {900, 110}), "Text", "", 64, UiColors::kWhite);
    banner.heading = true;
    celebration.m_banner = &banner;
    scene.CreateObject("ButtonPunch").AddComponent<ButtonPunch>();
}

}  // namespace

void GlobalScene::Build(eng::Scene& scene) {
    const json layout = WorldPrefabs::LoadLayout(scene.Name());
    CameraManager& camera = CameraRig(scene, layout.value("camera", json::object()));
    camera.m_boundsCollider = &Bounds(scene, layout.value("bounds", json::object()));
    Sun(scene, layout.value("sun", json::object()));
    WorldPrefabs::Water(scene.CreateObject("Water"), layout.value("water", json::object()));
    WorldPrefabs::Island(scene.CreateObject("Island"), layout.value("island", json::object()));
    WorldPrefabs::Sea(scene.CreateObject("Sea"), layout.value("island", json::object()));
    ThemeScenery::Build(scene, layout.value("water", json::object()), layout.value("island", json::object()));

    eng::ui::Image* topBar = nullptr;
    auto& hud = Hud(scene, topBar);
    BottomBar(hud.gameObject());
    QuestPrefabs::CurrentQuestWidget(hud.gameObject());
    EconomyObjects::Build(scene, hud.gameObject());
    NotificationPrefabs::Build(
        scene, hud.gameObject(),
        hud.gameObject().FindChild("TopBarContainer")->GetComponent<TopBarController>());
    Juice(scene, hud.gameObject());
    auto& intro = scene.CreateObject("IntroController").AddComponent<IntroController>();
    intro.m_uiCanvasGroup = &hud;

    scene.CreateObject("EventSystem").AddComponent<eng::ui::EventSystem>();
    Object& menus = UB::Canvas(scene.CreateObject("MenuManager"), MenuPrefabs::kMenuSortingOrder);
    auto& menuManager = menus.AddComponent<MenuManager>();
    MenuPrefabs::Assign(menuManager, eng::Runtime::Get().GetResources());
    TutorialPrefabs::Hud(scene, hud.gameObject(), menuManager);
    scene.CreateObject("AudioManager").AddComponent<AudioManager>();
    scene.CreateObject("IAPManager").AddComponent<IAPManager>();
    auto& input = scene.CreateObject("InputManager").AddComponent<InputManager>();
    input.m_blockingImages.emplace_back(topBar);
    input.m_blockingRaycaster = hud.gameObject().GetComponent<eng::ui::GraphicRaycaster>();
    scene.CreateObject("SceneLoaded").AddComponent<SceneLoaded>();
    scene.CreateObject("PlayStateReport").AddComponent<PlayStateReport>();
}

}  // namespace Caramora
