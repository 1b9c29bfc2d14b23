/*
 * Keeps the open menus in a stack of handles, bottom first, and a separate queue of menus that are
 * made but hidden. Opening pushes a menu and draws it one step above the previous top; closing
 * destroys it, drops its entry and then lets the queue move on. Lookups and closing by type work
 * on a snapshot without the menus already gone. The remembered tab indexes are read from player
 * storage in Awake and written back in OnDestroy.
 */
#include "src/ui/MenuManager.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "src/core/GlobalController.h"
#include "src/persistence/PlayerStorage.h"
#include "src/ui/FullScreenMenuContainer.h"

namespace Caramora {
namespace {

struct TabIndexKey {
    const char* key;
    int MenuManager::*field;
};
// Pairs each storage key with its member. Awake and OnDestroy both walk this table, so a further
// tab index needs a row here to be loaded and saved.
constexpr TabIndexKey kTabIndexes[] = {
    {MenuManager::kFullscreenUpgradeTabIndexString, &MenuManager::m_FullScreenUpgradeTabIndex},
    {MenuManager::kFullscreenQuestsTabIndexString, &MenuManager::m_FullScreenQuestsTabIndex},
    {MenuManager::kFullscreenLeaderboardTabIndexString, &MenuManager::m_FullScreenLeaderboardTabIndex},
    {MenuManager::kFullscreenShopTabIndexString, &MenuManager::m_FullScreenShopTabIndex},
};

}  // namespace

// The first match in this order wins; a template that is not in the list is never found, and the
// result is null.
const MenuTemplate* MenuManager::FindTemplate(const std::type_info& type) const {
    for (const MenuTemplate* t :
         {&m_FullScreenMenuContainer, &m_ContractPopup, &m_SettingsPopup, &m_InputFieldPopup, &m_GenericPopup,
          &m_GenericPopupWithImage, &m_RewardedAdPopup, &m_FeedbackPopup, &m_StatsPopup, &m_AccidentPopup,
          &m_LoadingIndicatorPopup})
        if (t->Makes(type)) return t;
    return nullptr;
}

void MenuManager::Prune() {
    std::erase_if(menuStack, [](const eng::Handle<Menu<>>& m) { return !m; });
}

// Returns plain pointers in a copy, so a caller can change the stack while it walks the result.
std::vector<Menu<>*> MenuManager::Stack() const {
    std::vector<Menu<>*> out;
    for (const auto& m : menuStack)
        if (Menu<>* menu = m.Get()) out.push_back(menu);
    return out;
}

void MenuManager::OpenMenu(Menu<>& menu) {
    Prune();
    if (Menu<>* top = GetTopMenu()) {
        eng::ui::Canvas* below = top->GetCanvas();
        eng::ui::Canvas* above = menu.GetCanvas();
        if (below && above) {
            // The lower menu is pinned to the order it already has: at 5 it stays at 5 and the new
            // one gets 6. Unless both have a canvas, neither order changes.
            const int order = below->EffectiveSortingOrder();
            below->overrideSorting = true;
            below->sortingOrder = order;
            above->overrideSorting = true;
            above->sortingOrder = order + 1;
        }
    }
    menuStack.emplace_back(&menu);
}

void MenuManager::Enqueue(Menu<>& menu) {
    menu.gameObject().SetActive(false);
    m_waiting.emplace_back(&menu);
}

std::size_t MenuManager::WaitingCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_waiting.begin(), m_waiting.end(), [](const eng::Handle<Menu<>>& m) { return m.Get(); }));
}

// Brings up one waiting menu per call, oldest first, and only when nothing but full-screen menus
// is open.
void MenuManager::ReleaseWaiting() {
    std::erase_if(m_waiting, [](const eng::Handle<Menu<>>& m) { return !m; });
    for (const Menu<>* open : Stack())
        if (!IsFullScreenMenu(*open)) return;
    if (m_waiting.empty()) return;
    Menu<>* next = m_waiting.front().Get();
    m_waiting.erase(m_waiting.begin());
    next->gameObject().SetActive(true);
    OpenMenu(*next);
}

void MenuManager::CloseMenu(Menu<>& menu) {
    Prune();
    if (menuStack.empty()) {
        eng::Log::Error(menu.MenuTypeName() + " cannot be closed because menu stack is empty");
        return;
    }
    RemoveMenuFromStack(menu);
}

void MenuManager::RemoveMenuFromStack(Menu<>& menu) {
    SafeDestroyMenu(menu);
    // The entry goes before the queue is checked; otherwise the closing popup could still count as
    // open and hold back the next one.
    std::erase_if(menuStack, [&menu](const eng::Handle<Menu<>>& m) { return m.Get() == &menu || !m; });
    ReleaseWaiting();
}

void MenuManager::SafeDestroyMenu(Menu<>& menu) {
    // The callback runs first, while the menu still exists and is not yet marked for destruction
    // here.
    if (menu.OnSafeDestoryCallback) menu.OnSafeDestoryCallback();
    eng::Runtime::Get().Destroy(menu.gameObject());
}

// Closes only the lowest match in the stack, and the type must be exact: a class derived from it
// does not count.
void MenuManager::CloseMenuByType(const std::type_info& type) {
    for (Menu<>* menu : Stack())
        if (typeid(*menu) == type) {
            RemoveMenuFromStack(*menu);
            return;
        }
}

void MenuManager::DestroyAllMenus() {
    // Destroys directly instead of through RemoveMenuFromStack, which could bring up a waiting
    // menu halfway through.
    for (Menu<>* menu : Stack()) SafeDestroyMenu(*menu);
    for (const auto& waiting : m_waiting)
        if (Menu<>* menu = waiting.Get()) SafeDestroyMenu(*menu);
    menuStack.clear();
    m_waiting.clear();
}

void MenuManager::RemoveFullScreenMenuFromStack() {
    CloseMenuByType(typeid(FullScreenMenuContainer));
}

bool MenuManager::IsMenuInStack(const std::type_info& type) const {
    const auto stack = Stack();
    return std::any_of(stack.begin(), stack.end(), [&type](const Menu<>* m) { return typeid(*m) == type; });
}

bool MenuManager::IsFullScreenMenuInStack() const {
    return IsMenuInStack(typeid(FullScreenMenuContainer));
}

bool MenuManager::IsFullScreenMenu(const Menu<>& menu) {
    return typeid(menu) == typeid(FullScreenMenuContainer);
}

bool MenuManager::IsFullScreenMenuTop() const {
    const Menu<>* top = GetTopMenu();
    return top && typeid(*top) == typeid(FullScreenMenuContainer);
}

bool MenuManager::IsFullScreenMenuGroupShowing(int groupType) const {
    for (Menu<>* menu : Stack())
        if (const auto* container = dynamic_cast<const FullScreenMenuContainer*>(menu);
            container && container->GetTypeOfCurrentGroupShowing() == groupType)
            return true;
    return false;
}

Menu<>* MenuManager::GetTopMenu() const {
    const auto stack = Stack();
    return stack.empty() ? nullptr : stack.back();
}

void MenuManager::Awake() {
    GlobalController::Register(*this);
    s_instance = eng::Handle<MenuManager>(this);
    for (const auto& [key, field] : kTabIndexes) Orlu::PlayerStorage::Get(key, this->*field, 0);
}

void MenuManager::Update() {
    if (!eng::Input::Get().GetKeyDown(eng::Key::Escape)) return;
    if (Menu<>* top = GetTopMenu()) top->OnBackPressed();
}

void MenuManager::OnDestroy() {
    for (const auto& [key, field] : kTabIndexes) Orlu::PlayerStorage::Set(key, this->*field);
    Orlu::PlayerStorage::Save();
    // Cleared only if it still points here, so a manager that woke later keeps its place.
    if (s_instance.Get().Get() == this) s_instance = eng::Handle<MenuManager>();
}

}  // namespace Caramora
