/*
 * Gives the pages their shared scrolling, spawning and texts. Awake keeps the page's rect and
 * starts a coroutine that restores the remembered scroll position; OnDestroy writes the position
 * back under the page's uid. Scrolling goes through an enclosing scroll view, so it has an effect
 * only once that view's content is this page.
 */
#include "src/ui/FullScreenSubMenuBase.h"

#include "engine/core/Runtime.h"
#include "engine/ui/LayoutGroup.h"
#include "src/core/Utils.h"

namespace Caramora {
namespace {}  // namespace

std::string FullScreenSubMenuBase::TabCaption() const {
    return Orlu::Utils::TranslationOrKey(m_tabLocTitle);
}

PopupArgs FullScreenSubMenuBase::InfoPopupArgs() const {
    return PopupArgs(Orlu::Utils::TranslationOrKey(m_infoLocTitle),
                     Orlu::Utils::TranslationOrKey(m_infoLocDesc),
                     Orlu::Utils::TranslationOrKey("POPUPS/OK"));
}

// The page is its scroll view's content, anchored to the viewport's top: its height above that top
// is how far it is scrolled.
float FullScreenSubMenuBase::ScrollPosition() const {
    const eng::ui::RectTransform* rect = m_rect.Get();
    return rect ? rect->anchoredPosition.y : 0;
}

void FullScreenSubMenuBase::SetScrollPosition(float position) {
    eng::ui::ScrollRect* scroll = OwnScrollRect();
    if (!scroll) return;
    // The rows' layout gives the page its length, which bounds the scroll.
    eng::ui::LayoutGroup::ApplyAll(gameObject());
    // ScrollBy takes a distance, so the target is turned into a step: at 40 with a target of 100
    // the step is 60.
    scroll->ScrollBy({0, position - ScrollPosition()});
}

eng::ui::ScrollRect* FullScreenSubMenuBase::OwnScrollRect() const {
    const eng::ui::RectTransform* rect = m_rect.Get();
    // Another scroll view may enclose the page as well, so only the one whose content is this page
    // counts. The check on rect keeps a missing rect from matching a view without content.
    for (eng::Object* o = gameObject().Parent(); o && rect; o = o->Parent())
        if (auto* scroll = o->GetComponent<eng::ui::ScrollRect>(); scroll && scroll->content.Get() == rect)
            return scroll;
    return nullptr;
}

const eng::Prefab* FullScreenSubMenuBase::Registered(const std::string& path) {
    return eng::Runtime::Get().GetResources().LoadPrefab(path);
}

void FullScreenSubMenuBase::ReportMissingPrefab(const std::string& what) {
    eng::Log::Error("Prefab not found: " + what);
}

eng::Object* FullScreenSubMenuBase::Spawn(const eng::Prefab* prefab, const std::string& what,
                                          eng::Object& parent, const std::string& name) {
    if (!prefab) {
        ReportMissingPrefab(what);
        return nullptr;
    }
    return &eng::Runtime::Get().Instantiate(*prefab, &parent, name);
}

void FullScreenSubMenuBase::PinHeader(eng::Object* header) {
    eng::Object* viewport = gameObject().Parent();
    eng::Object* frame = viewport ? viewport->Parent() : nullptr;
    auto* headerRect = header ? header->GetComponent<eng::ui::RectTransform>() : nullptr;
    // Both parts are looked up before anything moves, so without a frame or a header rect the page
    // stays as it was.
    if (!frame || !headerRect) return;
    // Measured before the move, because a stretched rect takes its size from its parent.
    const eng::ui::Rect before = headerRect->LocalRect();
    header->SetParent(frame, false);
    headerRect->Place({0.5f, 1}, {0, 0}, {before.width, before.height});
    if (auto* view = viewport->GetComponent<eng::ui::RectTransform>()) {
        view->sizeDelta.y -= before.height;
        view->anchoredPosition.y -= before.height * (1 - view->pivot.y);
    }
}

void FullScreenSubMenuBase::Awake() {
    m_rect = gameObject().GetComponent<eng::ui::RectTransform>();
    StartCoroutine(RestoreScrollPosition());
}

// Waits for the end of the frame, when the page has been built and linked to its scroll view.
eng::Coroutine FullScreenSubMenuBase::RestoreScrollPosition() {
    co_await eng::EndOfFrame();
    const auto& remembered = ScrollPositions();
    const auto found = remembered.find(m_uid);
    // A page with no remembered position starts at the top.
    SetScrollPosition(found == remembered.end() ? 0 : found->second);
}

void FullScreenSubMenuBase::OnDestroy() {
    // Pages that share a uid overwrite each other's entry.
    ScrollPositions()[m_uid] = ScrollPosition();
}

}  // namespace Caramora
