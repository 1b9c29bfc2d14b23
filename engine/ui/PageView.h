#pragma once
// A horizontal row of pages, one viewport wide each, that the player swipes through. On release it
// snaps to the nearest page (or the next one after a quick flick past kSwipeFraction of a page) and
// tells its listeners when the page changes. The pages are the content's switched-on children. While
// not draggable the player cannot swipe, but pages moved to by code still snap.

#include "engine/core/Lifetime.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class PageView : public Component, public IDragHandler {
public:
    // A swipe longer than this share of a page moves on by one page.
    static constexpr float kSwipeFraction = 0.2f;
    // How quickly the content settles on its page, per second.
    static constexpr float kSnapRate = 14.0f;

    Handle<RectTransform> content;
    bool draggable = true;
    UiEvent<int> onPageChanged;

    int PageCount() const;
    int CurrentPage() const { return m_page; }
    // Moves to the page (clamped); instantly or by snapping over the next frames.
    void GoToPage(int page, bool animate = true);
    bool IsSettled() const { return !m_snapping; }

    void LateUpdate() override;
    bool TakesDrag(Vec2 movement) const override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

private:
    float PageWidth() const;
    void LayOutPages();
    void SetOffset(float x);
    float Offset() const;

    int m_page = 0;
    bool m_snapping = false;
    bool m_dragging = false;
    float m_dragStartOffset = 0;
};

}  // namespace eng::ui
