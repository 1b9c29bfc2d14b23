/*
 * Opens a full-screen menu made of pages with one tab each and keeps tabs, pages and the page view
 * on the same index. Show opens the menu and hides the world layers; Setup finds the group, builds
 * a framed page and a tab per prefab and turns to the requested page. From then on tab presses and
 * page changes meet in UpdateTab, while Update refreshes the locks. OnDestroy closes the pages,
 * hands the group the last tab index and shows the world layers again.
 */
#include "src/ui/FullScreenMenuContainer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "src/audio/AudioManager.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/persistence/ProfileManager.h"
#include "src/ui/FullScreenSubView.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/MenuManager.h"

namespace Caramora {
namespace {

// Gives null for an index outside the list as well as for an empty slot, so callers of PageAt and
// TabAt need just one check.
template <class T>
T* At(const std::vector<eng::Handle<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].Get()
                                                               : nullptr;
}

int WorldLayersMask() {
    int mask = 0;
    for (const char* name : FullScreenMenuContainer::s_cameraLayersToHideShow)
        mask |= eng::Layers::Mask(eng::Layers::NameToLayer(name));
    return mask;
}

void PlayClick() {
    if (AudioManager* audio = GlobalController::AudioManager()) audio->PlaySFXUI(SoundClips::UiGenericClick);
}

}  // namespace

FullScreenMenuContainer* FullScreenMenuContainer::Show(FullScreenMenuArgs args) {
    FullScreenMenuContainer* menu = Open(std::move(args));
    Orlu::Events::EventManager::Instance().SendEvent(EventNames::m_ShowFullScreenUI);
    SetWorldLayersShown(false);
    PopupBehaviour::PlayOpenSound();
    return menu;
}

void FullScreenMenuContainer::SetWorldLayersShown(bool shown) {
    eng::Camera* camera = eng::Camera::Main();
    if (!camera) return;
    const int world = WorldLayersMask();
    // Layers outside the list keep their bits: with world 0011, a mask of 1011 becomes 1000 when
    // hidden and 1011 when shown again.
    camera->cullingMask = shown ? camera->cullingMask | world : camera->cullingMask & ~world;
}

int FullScreenMenuContainer::GetTypeOfCurrentGroupShowing() const {
    const FullScreenMenuGroup* group = m_currentMenuGroup.Get();
    return group ? group->GroupType() : -1;
}

FullScreenSubMenuBase* FullScreenMenuContainer::PageAt(int index) const {
    return At(m_spawnedSubMenus, index);
}

FullscreenTab* FullScreenMenuContainer::TabAt(int index) const {
    return At(m_fsTabs, index);
}

int FullScreenMenuContainer::TabCount() const {
    return static_cast<int>(std::count_if(m_fsTabs.begin(), m_fsTabs.end(),
                                          [](const eng::Handle<FullscreenTab>& tab) { return bool(tab); }));
}

// The first group of the type wins; empty handles are passed over.
FullScreenMenuGroup* FullScreenMenuContainer::FindGroup(int type) const {
    for (const auto& group : m_menuGroups)
        if (group && group->GroupType() == type) return group.Get();
    return nullptr;
}

void FullScreenMenuContainer::Setup() {
    const auto* args = dynamic_cast<const FullScreenMenuArgs*>(m_BaseArgs.get());
    if (!args) return;
    m_CurrentTabIndex = args->m_openMenuOnPageIndex;
    FullScreenMenuGroup* group = FindGroup(args->m_menuType);
    if (!group) {
        eng::Log::Error(fmt::format("No full-screen menu group of type {}", args->m_menuType));
        return;
    }
    BuildGroup(*group);
    // A remembered page the group no longer has (its pages changed) opens the nearest one.
    m_CurrentTabIndex = std::clamp(m_CurrentTabIndex, 0, std::max(0, PageCount() - 1));
    group->SetupGroup();
    eng::ui::PageView* pages = m_horizontalScrollSnap.Get();
    if (pages) pages->onPageChanged.AddListener([this](int page) { UpdateTab(page); });
    // Called directly so that the tabs and m_CurrentTabIndex are right even if going to the page
    // raises no page change.
    UpdateTab(m_CurrentTabIndex);
    if (pages) pages->GoToPage(m_CurrentTabIndex, false);
}

void FullScreenMenuContainer::BuildGroup(FullScreenMenuGroup& group) {
    m_currentMenuGroup = &group;
    m_fsTabs.clear();
    m_spawnedSubMenus.clear();
    if (eng::Object* fancy = m_fancyBackground.Get()) fancy->SetActive(group.m_showFancyBackground);
    if (eng::Object* standard = m_standardBackground.Get()) standard->SetActive(!group.m_showFancyBackground);
    for (std::size_t i = 0; i < group.m_subMenuPrefabs.size(); ++i)
        BuildPage(group.m_subMenuPrefabs[i], static_cast<int>(i));
}

void FullScreenMenuContainer::BuildPage(const eng::Prefab& prefab, int index) {
    eng::Runtime& runtime = eng::Runtime::Get();
    // Both lists get an empty slot first, so a page that fails below still takes its place and
    // later pages keep the index of their prefab.
    m_fsTabs.emplace_back();
    m_spawnedSubMenus.emplace_back();
    eng::Object* frames = m_subViewContainer.Get() ? m_subViewContainer.Get() : &gameObject();
    eng::Object& frame = runtime.Instantiate(m_subViewPrefab, frames, fmt::format("Page{}", index));
    auto* view = frame.GetComponent<FullScreenSubView>();
    // Without a view or a spawn point the content goes straight into the frame.
    eng::Object* spawn = view && view->m_tgtSpawn ? view->m_tgtSpawn.Get() : &frame;
    eng::Object& content = runtime.Instantiate(prefab, spawn, "Content");
    if (view) view->LinkToContent(content);
    auto* page = content.GetComponent<FullScreenSubMenuBase>();
    if (!page) {
        eng::Log::Error("FullScreenSubMenuBase not found");
        return;
    }
    FullscreenTab* tab = MakeTab(*page, index);
    page->BuildMenu();
    if (eng::ui::Button* info = view ? view->m_infoButton.Get() : nullptr)
        info->onClick.AddListener([this, index] { ShowInfoPopupByIndex(index); });
    m_fsTabs.back() = tab;
    m_spawnedSubMenus.back() = page;
}

FullscreenTab* FullScreenMenuContainer::MakeTab(const FullScreenSubMenuBase& page, int index) {
    eng::Object* parent = m_tabContainer.Get() ? m_tabContainer.Get() : &gameObject();
    eng::Object& object = eng::Runtime::Get().Instantiate(m_tabPrefab, parent, fmt::format("Tab{}", index));
    auto* tab = object.GetComponent<FullscreenTab>();
    if (!tab) return nullptr;
    // The click handler captures the index, so a tab stays tied to its page's place in the lists.
    if (eng::ui::Button* button = tab->m_button.Get())
        button->onClick.AddListener([this, index] {
            PlayClick();
            ShowTab(index);
        });
    if (eng::ui::Text* caption = tab->m_caption.Get()) caption->text = page.TabCaption();
    return tab;
}

// Also the handler for page changes, so it marks the tab but does not move the page view; ShowTab
// does both.
void FullScreenMenuContainer::UpdateTab(int index) {
    for (int i = 0; i < PageCount(); ++i) {
        FullscreenTab* tab = TabAt(i);
        if (!tab) continue;
        const bool active = i == index;
        if (eng::ui::Text* caption = tab->m_caption.Get())
            caption->color = active ? m_activeTabTextColour : m_disableTabTextColour;
        const float scale = active ? kActiveTabScale : 1.0f;
        tab->transform().localScale = {scale, scale, scale};
    }
    ShowFirstTimePopup(index);
    m_CurrentTabIndex = index;
}

void FullScreenMenuContainer::ShowFirstTimePopup(int index) {
    const FullScreenSubMenuBase* page = PageAt(index);
    ProfileManager* profile = GlobalController::ProfileManager();
    if (!page || !page->m_showInfoFirstTimeAccess || !profile) return;
    // While another generic popup is in the stack the page is not marked as shown, so its
    // introduction can still come on a later visit.
    const MenuManager* menus = MenuManager::Instance();
    if ((menus && menus->IsMenuInStack<GenericPopup>()) || profile->HasShownFirstTimePopup(page->m_uid))
        return;
    profile->SetShownFirstTimePopup(page->m_uid);
    ShowInfoPopupByIndex(index);
}

void FullScreenMenuContainer::ShowTab(int index) {
    UpdateTab(index);
    if (eng::ui::PageView* pages = m_horizontalScrollSnap.Get()) {
        pages->draggable = true;
        pages->GoToPage(index);
    }
    // Set again after the move, in case a page change raised on the way went through UpdateTab
    // with another index.
    m_CurrentTabIndex = index;
}

void FullScreenMenuContainer::ShowInfoPopupByIndex(int index) {
    if (const FullScreenSubMenuBase* page = PageAt(index)) GenericPopup::Show(page->InfoPopupArgs());
}

void FullScreenMenuContainer::Update() {
    const FullScreenMenuGroup* group = m_currentMenuGroup.Get();
    if (!group) return;
    // TabCount counts filled slots, so one page or tab that could not be made leaves it short, and
    // then no lock is refreshed.
    if (TabCount() != static_cast<int>(group->m_subMenuPrefabs.size())) {
        eng::Log::Error("Tabs do not match sub menu prefabs!");
        return;
    }
    const TabLockQuery& locked = s_tabLocked.Get();
    bool anyLocked = false;
    for (int i = 0; i < PageCount(); ++i) {
        FullscreenTab* tab = TabAt(i);
        const FullScreenSubMenuBase* page = PageAt(i);
        if (!tab || !page) continue;
        // With no query set, the tabs count as unlocked.
        const bool lock = locked && locked(page->m_uid);
        tab->SetLockStatus(lock);
        anyLocked = anyLocked || lock;
    }
    // One locked page turns off dragging for the whole view; it comes back on the first update
    // that finds none locked.
    if (eng::ui::PageView* pages = m_horizontalScrollSnap.Get()) pages->draggable = !anyLocked;
}

void FullScreenMenuContainer::OnDestroy() {
    // Pages close before their group, which then gets the index UpdateTab or ShowTab stored last;
    // FullScreenCompeteGroup, for one, remembers it.
    for (const auto& page : m_spawnedSubMenus)
        if (page) page->CloseMenu();
    if (FullScreenMenuGroup* group = m_currentMenuGroup.Get()) group->CloseGroup(m_CurrentTabIndex);
    SetWorldLayersShown(true);
}

}  // namespace Caramora
