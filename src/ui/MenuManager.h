#pragma once
// Keeps the open menus on one stack (oldest first), makes each from its template when it opens,
// draws the newest in front, destroys a menu when it closes, and hands the back key (escape) to the
// top menu. Popups that queue wait, hidden, until no popup is open, then open oldest first. It also
// remembers the tab last shown in each full-screen menu group, in the save store.

#include <functional>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SessionValue.h"
#include "src/ui/Menu.h"

namespace Caramora {

// A menu's prefab and the menu type it makes.
struct MenuTemplate {
    std::type_index type = typeid(void);
    eng::Prefab prefab;

    template <class T>
    static MenuTemplate Of(eng::Prefab prefab) {
        return {typeid(T), std::move(prefab)};
    }
    bool Makes(const std::type_info& t) const { return prefab && type == std::type_index(t); }
};

class MenuManager : public eng::Component {
public:
    static constexpr const char* kFullscreenUpgradeTabIndexString = "FULLSCREEN_UPGRADE_TAB_INDEX";
    static constexpr const char* kFullscreenQuestsTabIndexString = "FULLSCREEN_QUESTS_TAB_INDEX";
    static constexpr const char* kFullscreenLeaderboardTabIndexString = "FULLSCREEN_LEADERBOARD_TAB_INDEX";
    static constexpr const char* kFullscreenShopTabIndexString = "FULLSCREEN_SHOP_TAB_INDEX";

    static MenuManager* Instance() { return s_instance.Get().Get(); }

    // The eleven templates, in the order a menu type is looked up.
    MenuTemplate m_FullScreenMenuContainer, m_ContractPopup, m_SettingsPopup, m_InputFieldPopup,
        m_GenericPopup, m_GenericPopupWithImage, m_RewardedAdPopup, m_FeedbackPopup, m_StatsPopup,
        m_AccidentPopup, m_LoadingIndicatorPopup;
    int m_FullScreenUpgradeTabIndex = 0;
    int m_FullScreenQuestsTabIndex = 0;
    int m_FullScreenLeaderboardTabIndex = 0;
    int m_FullScreenShopTabIndex = 0;

    const MenuTemplate* FindTemplate(const std::type_info& type) const;

    void OpenMenu(Menu<>& menu);
    // Hides the menu until the popups in front have closed.
    void Enqueue(Menu<>& menu);
    std::size_t WaitingCount() const;
    void CloseMenu(Menu<>& menu);
    template <class T>
    void CloseMenuByType() {
        CloseMenuByType(typeid(T));
    }
    void CloseMenuByType(const std::type_info& type);
    void CloseMenuByTemplateType(const Menu<>& menu) { CloseMenuByType(typeid(menu)); }
    void RemoveMenuFromStack(Menu<>& menu);
    void SafeDestroyMenu(Menu<>& menu);
    void DestroyAllMenus();
    void RemoveFullScreenMenuFromStack();

    bool IsAnyMenuShowing() const { return !Stack().empty(); }
    template <class T>
    bool IsMenuInStack() const {
        return IsMenuInStack(typeid(T));
    }
    bool IsMenuInStack(const std::type_info& type) const;
    bool IsFullScreenMenuInStack() const;
    bool IsFullScreenMenuTop() const;
    static bool IsFullScreenMenu(const Menu<>& menu);
    // Whether a full-screen menu in the stack shows the group of that kind.
    bool IsFullScreenMenuGroupShowing(int groupType) const;
    Menu<>* GetTopMenu() const;
    // The open menus, oldest first.
    std::vector<Menu<>*> Stack() const;

    int& FullScreenUpgradeTabIndex() { return m_FullScreenUpgradeTabIndex; }
    int& FullScreenQuestsTabIndex() { return m_FullScreenQuestsTabIndex; }
    int& FullScreenCompeteIndex() { return m_FullScreenLeaderboardTabIndex; }
    int& FullScreenShopTabIndex() { return m_FullScreenShopTabIndex; }

    // Whether the first-run tutorial is over (the back key waits for it); over until told otherwise.
    void SetTutorialFinishedQuery(std::function<bool()> query) { m_tutorialFinished = std::move(query); }
    bool TutorialFinished() const { return !m_tutorialFinished || m_tutorialFinished(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Prune();
    // Opens the oldest waiting menu once no popup is left open.
    void ReleaseWaiting();

    std::vector<eng::Handle<Menu<>>> menuStack;
    std::vector<eng::Handle<Menu<>>> m_waiting;
    std::function<bool()> m_tutorialFinished;
    static inline eng::SessionValue<eng::Handle<MenuManager>> s_instance;
};

}  // namespace Caramora
