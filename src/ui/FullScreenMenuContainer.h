#pragma once
// The full-screen menu: one group of pages at a time (upgrades, quests, competition, shop), each page
// on its own page of a snapping page view below a row of tabs. Opening it builds the group's pages
// and tabs; it keeps the tab highlight in step with the page shown, locks tabs while the tutorial
// says so, shows a page's information the first time a player visits it, and hides the busier
// layers of the 3-D world behind it until it closes.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SessionValue.h"
#include "engine/ui/PageView.h"
#include "src/ui/FullScreenMenuGroup.h"
#include "src/ui/FullScreenSubMenuBase.h"
#include "src/ui/FullscreenTab.h"
#include "src/ui/Menu.h"

namespace Caramora {

class FullScreenMenuContainer : public Menu<FullScreenMenuContainer> {
public:
    // World layers the main camera leaves out while the menu is open.
    static constexpr std::array<const char*, 4> s_cameraLayersToHideShow{"Default", "TransObjects", "Terrain",
                                                                         "Boats"};
    static constexpr float kActiveTabScale = 1.3f;

    // Whether the tab of the page with this uid is locked: the tutorial's tab lock. Without an
    // answer no tab is locked.
    using TabLockQuery = std::function<bool(const std::string& uid)>;
    static void SetTabLockQuery(TabLockQuery query) { s_tabLocked = std::move(query); }

    // The way to open the menu: opens it on the group and page asked for, tells the world
    // ("ShowFullScreenUIByIndex"), hides the world layers behind it and plays the opening sound.
    static FullScreenMenuContainer* Show(FullScreenMenuArgs args);

    // Set up in the template.
    std::vector<eng::Handle<FullScreenMenuGroup>> m_menuGroups;
    eng::Handle<eng::ui::PageView> m_horizontalScrollSnap;
    eng::Prefab m_tabPrefab;
    eng::Handle<eng::Object> m_tabContainer;
    eng::Prefab m_subViewPrefab;
    eng::Handle<eng::Object> m_subViewContainer;
    eng::Color m_activeTabTextColour{1, 1, 1, 1};
    eng::Color m_disableTabTextColour{1, 1, 1, 0.6f};
    eng::Handle<eng::Object> m_standardBackground;
    eng::Handle<eng::Object> m_fancyBackground;

    // The page shown; -1 before set-up.
    int m_CurrentTabIndex = -1;

    // The kind of group shown (FullScreenMenuType); -1 when none is.
    int GetTypeOfCurrentGroupShowing() const;
    void ShowTab(int index);
    void ShowInfoPopupByIndex(int index);
    void UpdateTab(int index);

    // Pages and tabs by page number; absent where the page's template has no page component.
    int PageCount() const { return static_cast<int>(m_spawnedSubMenus.size()); }
    FullScreenSubMenuBase* PageAt(int index) const;
    FullscreenTab* TabAt(int index) const;

    void Setup() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void SetWorldLayersShown(bool shown);
    FullScreenMenuGroup* FindGroup(int type) const;
    void BuildGroup(FullScreenMenuGroup& group);
    void BuildPage(const eng::Prefab& prefab, int index);
    FullscreenTab* MakeTab(const FullScreenSubMenuBase& page, int index);
    void ShowFirstTimePopup(int index);
    int TabCount() const;

    eng::Handle<FullScreenMenuGroup> m_currentMenuGroup;
    std::vector<eng::Handle<FullscreenTab>> m_fsTabs;
    std::vector<eng::Handle<FullScreenSubMenuBase>> m_spawnedSubMenus;
    static inline eng::SessionValue<TabLockQuery> s_tabLocked;
};

}  // namespace Caramora
