#include "src/scenes/NotificationPrefabs.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutGroup.h"
#include "src/audio/AudioManager.h"
#include "src/contracts/ContractPopup.h"
#include "src/core/EventManager.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/data/DataManager.h"
#include "src/economy/GameCalculations.h"
#include "src/economy/RandomRewardsController.h"
#include "src/hud/TopBarController.h"
#include "src/interaction/TapController.h"
#include "src/notifications/IngameNotificationManager.h"
#include "src/notifications/IngameNotificationPool.h"
#include "src/persistence/ProfileManager.h"
#include "src/quests/MiniQuestManager.h"
#include "src/quests/QuestManager.h"
#include "src/scenes/FullScreenMenuPrefab.h"
#include "src/scenes/ReminderPrefabs.h"
#include "src/scenes/SupportPrefabs.h"
#include "src/ui/FullScreenMenuContainer.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/MenuManager.h"
#include "src/ui/UiBuilder.h"

namespace Caramora {
namespace {

using eng::Object;
using Type = CRDataTypes::eIngameNotificationTypes;
using UB = UiBuilder;

constexpr eng::Vec2 kCentre{0.5f, 0.5f};
constexpr eng::Vec2 kButtonSize{84, 84};
// Upright, where a unit can be half a point, the caption needs the room of its smallest legible size.
constexpr eng::Vec2 kUprightButtonSize{120, 100};
constexpr float kColumnSpacing = 8;

// Icon and word of each kind, by its number.
void Icons(IngameNotificationEntry& entry) {
    const std::array<std::pair<const char*, const char*>, IngameNotificationEntry::kTypeCount> icons{{
        {"lock", "Accident"},
        {"clock", "Sugar"},
        {"coin", "Reward"},
        {"arrow_up", "Quest"},
        {"clock", "Job"},
        {"clock", "Jobs"},
        {"arrow_up", "Contract"},
        {"arrow_right", "Trucks"},
        {"lock", "Offline"},
        {"gem", "Feedback"},
    }};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        entry.m_icons[i] = icons[i].first;
        entry.m_captions[i] = icons[i].second;
    }
}

void ButtonTemplate(Object& root) {
    auto& rect = root.AddComponent<eng::ui::RectTransform>();
    rect.Place(kCentre, {}, kButtonSize);
    rect.PlaceUpright({}, kUprightButtonSize);
    auto& image = UB::Panel(root, UiColors::kConfirm, "rounded");
    auto& button = root.AddComponent<eng::ui::Button>();
    auto& entry = root.AddComponent<IngameNotificationEntry>();
    entry.m_button = &button;
    entry.m_ButtonImage = &image;
    auto& icon = UB::Decoration(UB::Node(root, "Icon", {0.5f, 1}, {0, -8}, {40, 40}), UiColors::kWhite);
    icon.preserveAspect = true;
    entry.m_iconImage = &icon;
    Object& caption = UB::Node(root, "Caption", {0.5f, 0}, {0, 6}, {82, 26});
    caption.GetComponent<eng::ui::RectTransform>()->PlaceUpright({0, 8}, {kUprightButtonSize.x - 4, 30});
    entry.m_iconText = &UB::Label(caption, "Text", "", 16, UiColors::kWhite);
    Object& counter = UB::Node(root, "Counter", {0, 1}, {-8, 8}, {34, 34});
    UB::Decoration(counter, UiColors::kCancel, "rounded");
    entry.m_counterText = &UB::Label(counter, "Text", "", 20, UiColors::kWhite);
    entry.m_counterObject = &counter;
    counter.SetActive(false);
    Icons(entry);
}

void ShowPopup(NoticePopup notice, TopBarController* topBar) {
    const auto text = [](const std::string& key) {
        return key.empty() ? std::string() : Orlu::Utils::TranslationOrKey(key);
    };
    const auto open =
        notice.waitsForOthers ? &GenericPopup::Queue<PopupArgs> : &GenericPopup::Show<PopupArgs>;
    GenericPopup* popup = open(PopupArgs(text(notice.titleKey), text(notice.bodyKey), text(notice.confirmKey),
                                         text(notice.cancelKey)));
    eng::Handle<TopBarController> bar(topBar);
    const bool hint = notice.sugarStorageHint && topBar;
    if (hint) topBar->SetStatusHelperSugarStorage(true);
    const auto hideHint = [bar, hint] {
        if (TopBarController* b = bar.Get(); b && hint) b->SetStatusHelperSugarStorage(false);
    };
    popup->OnConfirmCallback = [hideHint, confirm = std::move(notice.onConfirm)] {
        hideHint();
        if (confirm) confirm();
    };
    popup->OnCancelCallback = [hideHint, cancel = std::move(notice.onCancel)] {
        hideHint();
        if (cancel) cancel();
    };
}

IngameNotificationServices Services(IngameNotificationPool& pool, Object& column, TopBarController* topBar,
                                    TapController* tapController) {
    IngameNotificationServices s;
    s.events = &Orlu::Events::EventManager::Instance();
    s.pool = &pool;
    s.column = &column;
    s.exportExcess = [] { return GameCalculations::CalculateExportExcess(); };
    s.nextContractAffordable = [] { return TopBarController::NextContractAffordable(); };
    s.sugarReserve = [tap = eng::Handle<TapController>(tapController)] {
        const TapController* controller = tap.Get();
        if (!controller) return SugarReserveState{};
        return SugarReserveState{controller->IsReserveEmpty(), controller->IsSugarStorageRecovering(),
                                 controller->GetFillRatio()};
    };
    s.fullScreenMenuOpen = [] {
        const MenuManager* menus = GlobalController::MenuManager();
        return menus && menus->IsFullScreenMenuInStack();
    };
    s.contractLevel = [] {
        const ProfileManager* profile = GlobalController::ProfileManager();
        return profile ? profile->GetContractLevel() : 0;
    };
    s.playSound = [](SoundClips clip) {
        if (AudioManager* audio = GlobalController::AudioManager()) audio->PlaySFXUI(clip);
    };
    s.openUpgrades = [](int page) { FullScreenMenuContainer::Show(FullScreenMenuArgs(eUpgradesMenu, page)); };
    s.openContract = [] { ContractPopup::Show(MenuArgs()); };
    eng::Handle<TopBarController> bar(topBar);
    s.showPopup = [bar](NoticePopup notice) { ShowPopup(std::move(notice), bar.Get()); };
    return s;
}

}  // namespace

void NotificationPrefabs::Build(eng::Scene& scene, Object& hud, TopBarController* topBar) {
    Object* tap = scene.Find(TapController::kObjectName);
    Object* rewardsObject = scene.Find("RandomRewardsController");
    // Down the right edge under the top bar, clear of the current quest and the production control.
    const auto tall = [](eng::Vec2 button) {
        return kPoolSize * button.y + (kPoolSize - 1) * kColumnSpacing;
    };
    Object& column =
        UB::Node(hud, "IngameNotifications", {1, 1}, {-12, -96}, {kButtonSize.x, tall(kButtonSize)});
    column.GetComponent<eng::ui::RectTransform>()->PlaceUpright(
        {-8, -FullScreenMenuPrefab::kUprightBelowTopBar}, {kUprightButtonSize.x, tall(kUprightButtonSize)});
    auto& layout = column.AddComponent<eng::ui::VerticalLayoutGroup>();
    layout.spacing = kColumnSpacing;
    layout.controlChildCrossSize = false;
    Object& poolObject = hud.CreateChild(IngameNotificationManager::kPoolObjectName);
    poolObject.AddComponent<eng::ui::RectTransform>();
    auto& pool = poolObject.AddComponent<IngameNotificationPool>(&ButtonTemplate, kPoolSize);
    auto& manager = scene.CreateObject("IngameNotificationManager")
                        .AddComponent<IngameNotificationManager>(Services(
                            pool, column, topBar, tap ? tap->GetComponent<TapController>() : nullptr));
    if (QuestManager* quests = GlobalController::QuestManager()) quests->SetNotifier(&manager);
    if (MiniQuestManager* jobs = GlobalController::MiniQuestManager()) jobs->SetNotifier(&manager);
    if (auto* rewards = rewardsObject ? rewardsObject->GetComponent<RandomRewardsController>() : nullptr)
        rewards->SetNotifier(&manager);
    eng::Handle<TopBarController> bar(topBar);
    const auto ask = [bar](NoticePopup question) { ShowPopup(std::move(question), bar.Get()); };
    ReminderPrefabs::Build(scene, ask);
    SupportPrefabs::Build(scene, manager, topBar, ask);
}

}  // namespace Caramora
