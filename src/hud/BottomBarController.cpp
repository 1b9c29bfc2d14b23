#include "src/hud/BottomBarController.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/core/ConnectionManager.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/data/DataManager.h"
#include "src/online/BaaSManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/ui/FullScreenMenuContainer.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/InputFieldPopup.h"
#include "src/ui/LoadingIndicatorPopup.h"
#include "src/ui/MenuManager.h"
#include "src/ui/ProfanityFilter.h"

namespace Caramora {
namespace {

constexpr const char* kShopRequirement = "UID_CONTRACT_REQUIREMENT_SHOP";
constexpr const char* kLeaderboardRequirement = "UID_CONTRACT_REQUIREMENT_LEADERBOARD";

}  // namespace

void BottomBarController::Start() {
    // Buttons, actions and m_listeners pair up by index, and OnDestroy lists the buttons in this
    // same order; a change to one list must be made in the others.
    eng::ui::Button* buttons[] = {m_UpgradeMenuButton.Get(), m_QuestsMenuButton.Get(),
                                  m_LeaderboardMenuButton.Get(), m_ShopMenuButton.Get()};
    void (BottomBarController::*actions[])() = {
        &BottomBarController::UpgradesPressed, &BottomBarController::QuestsPressed,
        &BottomBarController::LeaderboardPressed, &BottomBarController::ShopPressed};
    // A button that isn't set is skipped here and again in OnDestroy, so its listener entry stays
    // 0 and unused.
    for (int i = 0; i < 4; ++i)
        if (buttons[i])
            m_listeners[i] =
                buttons[i]->onClick.AddListener([this, action = actions[i]] { (this->*action)(); });
    Orlu::Events::EventManager::Instance().RegisterListener(
        EventNames::m_ContractUpgraded,
        Orlu::Events::EventCallback(this, &BottomBarController::ContractLevelCheck));
    // The event only tells of a change, so the locks are painted once by hand for the level the
    // player starts with. The argument is ignored, which is why an empty one will do.
    ContractLevelCheck({});
}

void BottomBarController::OnDestroy() {
    eng::ui::Button* buttons[] = {m_UpgradeMenuButton.Get(), m_QuestsMenuButton.Get(),
                                  m_LeaderboardMenuButton.Get(), m_ShopMenuButton.Get()};
    for (int i = 0; i < 4; ++i)
        if (buttons[i]) buttons[i]->onClick.RemoveListener(m_listeners[i]);
    // Built again from the same object and method as in Start, so that it names the same
    // registration.
    Orlu::Events::EventManager::Instance().UnregisterListener(
        EventNames::m_ContractUpgraded,
        Orlu::Events::EventCallback(this, &BottomBarController::ContractLevelCheck));
}

bool BottomBarController::Unlocked(const char* requirementUid) {
    const ProfileManager* profile = GlobalController::ProfileManager();
    const DataManager* data = GlobalController::DataManager();
    // With no profile or no data the feature counts as locked. Reaching the variable is enough: at
    // a requirement of 3, level 3 opens the button and level 2 does not.
    return profile && data &&
           static_cast<float>(profile->GetContractLevel()) >= data->GetGameVar(requirementUid);
}

void BottomBarController::ShowLock(bool unlocked, eng::ui::Image* background, eng::ui::Image* icon,
                                   const std::string& sprite) {
    if (background) background->color = unlocked ? m_UnlockedBackground : kLockedBackground;
    if (icon) icon->sprite = unlocked ? sprite : m_PadlockSprite;
}

void BottomBarController::ContractLevelCheck(const Orlu::Events::EventArg&) {
    ShowLock(Unlocked(kShopRequirement), m_ShopButtonBackground.Get(), m_ShopButtonIcon.Get(), m_ShopSprite);
    ShowLock(Unlocked(kLeaderboardRequirement), m_LeaderboardButtonBackground.Get(),
             m_LeaderboardButtonIcon.Get(), m_LeaderboardSprite);
}

void BottomBarController::ShowNotice(const char* title, const char* body) {
    GenericPopup::Show(PopupArgs(Orlu::Utils::TranslationOrKey(title), Orlu::Utils::TranslationOrKey(body),
                                 Orlu::Utils::TranslationOrKey("POPUPS/OK")));
}

void BottomBarController::OpenGroup(int group, int page) {
    FullScreenMenuContainer::Show(FullScreenMenuArgs(group, page));
}

void BottomBarController::UpgradesPressed() {
    MenuManager* menus = GlobalController::MenuManager();
    if (!menus) return;
    // Until the tutorial is finished the menu opens on page 0, whatever tab the menu manager would
    // give.
    OpenGroup(eUpgradesMenu, menus->TutorialFinished() ? menus->FullScreenUpgradeTabIndex() : 0);
}

void BottomBarController::QuestsPressed() {
    if (MenuManager* menus = GlobalController::MenuManager())
        OpenGroup(eQuestsMenu, menus->FullScreenQuestsTabIndex());
}

void BottomBarController::LeaderboardPressed() {
    MenuManager* menus = GlobalController::MenuManager();
    // Pressing again while the group is already showing does nothing, so no popup or second menu
    // lands on top of it.
    if (!menus || menus->IsFullScreenMenuGroupShowing(eCompeteMenu)) return;
    if (!Unlocked(kLeaderboardRequirement))
        return ShowNotice("POPUPS/LEADERBOARD_LOCKED/TITLE", "POPUPS/LEADERBOARD_LOCKED/BODY");
    // Tested after the lock, so an offline player below the level is told about the level first.
    if (!Orlu::ConnectionManager::IsConnected())
        return ShowNotice("POPUPS/NO_CONNECTION/TITLE", "POPUPS/NO_CONNECTION/BODY");
    // This path opens page 0, not the tab index used below. The name is not checked again
    // afterwards: the menu opens even when the backend refused it.
    if (!PlayerChoseName()) return ShowChangeNamePopup([] { OpenGroup(eCompeteMenu, 0); });
    OpenGroup(eCompeteMenu, menus->FullScreenCompeteIndex());
}

bool BottomBarController::PlayerChoseName() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    return profile && profile->GetChangedName();
}

void BottomBarController::ShowChangeNamePopup(std::function<void()> answered) {
    InputFieldPopup* popup = InputFieldPopup::Show(PopupArgs(
        Orlu::Utils::TranslationOrKey("POPUPS/CHANGE_NAME/TITLE"),
        Orlu::Utils::TranslationOrKey("POPUPS/CHANGE_NAME/BODY"), Orlu::Utils::TranslationOrKey("POPUPS/OK"),
        Orlu::Utils::TranslationOrKey("POPUPS/CANCEL")));
    if (!popup) return;
    if (const BaaSManager* backend = GlobalController::BaaSManager())
        popup->Prefill(backend->PlayerDisplayName());
    popup->OnConfirmCallback = [entry = eng::Handle<InputFieldPopup>(popup), answered = std::move(answered)] {
        const InputFieldPopup* field = entry.Get();
        if (!field) return;
        const ProfanityFilter filter = ProfanityFilter::FromContent(eng::Runtime::Get().GetResources());
        if (const std::optional<std::string> name = filter.Filter(field->GetInputtedText()))
            SendDisplayName(*name, answered);
    };
}

void BottomBarController::SendDisplayName(const std::string& name, std::function<void()> answered) {
    BaaSManager* backend = GlobalController::BaaSManager();
    if (!backend) {
        eng::Log::Error("BottomBarController: no backend to send the display name to");
        // Nothing will reply, so the caller's next step runs at once and isn't left waiting.
        if (answered) answered();
        return;
    }
    // Nobody waits for the reply here, so no loading popup goes up.
    if (!answered) return backend->ChangeUserDisplayNameRequest(name);
    // Shown before the request: a refused request answers at once.
    LoadingIndicatorPopup::Show(PopupArgs(Orlu::Utils::TranslationOrKey("SHOP/POPUP/LOADING_TITLE"), "", ""));
    // `answered` is copied into the callback because the reply can come after this function has
    // returned. The loading popup closes first, before `answered` opens its own screen.
    backend->ChangeUserDisplayNameRequest(name, [answered] {
        LoadingIndicatorPopup::CloseIfOpen();
        answered();
    });
}

void BottomBarController::ShopPressed() {
    MenuManager* menus = GlobalController::MenuManager();
    if (!menus) return;
    if (!Unlocked(kShopRequirement)) return ShowNotice("POPUPS/SHOP_LOCKED/TITLE", "POPUPS/SHOP_LOCKED/BODY");
    OpenGroup(eShopMenu, menus->FullScreenShopTabIndex());
}

}  // namespace Caramora
