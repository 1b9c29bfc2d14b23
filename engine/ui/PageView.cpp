/*
 * Shows the active children of the content object as pages side by side and slides the content to
 * bring one into view. LateUpdate() keeps the layout current and moves the content towards m_page,
 * unless a drag holds it. The drag calls move the content directly, and OnEndDrag() picks a page
 * and lets GoToPage() start the slide. Offsets are in canvas units, growing towards later pages.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace eng::ui {

float PageView::PageWidth() const {
    return RectTransform::RectOf(gameObject()).width;
}

int PageView::PageCount() const {
    const RectTransform* c = content.Get();
    if (!c) return 0;
    int count = 0;
    for (const auto& child : c->gameObject().Children())
        if (child->ActiveSelf()) ++count;
    return count;
}

void PageView::LayOutPages() {
    RectTransform* c = content.Get();
    if (!c) return;
    const Rect view = RectTransform::RectOf(gameObject());
    int index = 0;
    for (const auto& child : c->gameObject().Children()) {
        if (!child->ActiveSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) rt = &child->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 1};
        rt->pivot = {0, 0.5f};
        // Only active children advance the index, so hidden pages leave no gap and page numbers
        // count the active ones alone.
        rt->anchoredPosition = {static_cast<float>(index++) * view.width, 0};
        rt->sizeDelta = {view.width, 0};
    }
    c->anchorMin = {0, 0};
    c->anchorMax = {0, 1};
    c->pivot = {0, 0.5f};
    c->sizeDelta = {static_cast<float>(index) * view.width, 0};
}

float PageView::Offset() const {
    const RectTransform* c = content.Get();
    // The content moves left to show later pages, hence the sign: page 2 at width 400 is offset
    // 800 and position -800.
    return c ? -c->anchoredPosition.x : 0;
}

void PageView::SetOffset(float x) {
    if (RectTransform* c = content.Get()) c->anchoredPosition = {-x, 0};
}

void PageView::GoToPage(int page, bool animate) {
    const int last = std::max(0, PageCount() - 1);
    // Out-of-range pages go to the nearest end; with no pages the target is 0.
    const int target = std::clamp(page, 0, last);
    const bool changed = target != m_page;
    m_page = target;
    LayOutPages();
    if (animate) {
        m_snapping = true;
    } else {
        m_snapping = false;
        SetOffset(static_cast<float>(m_page) * PageWidth());
    }
    // Raised last, when m_page and the sliding state are already set, so a listener may call
    // GoToPage() again.
    if (changed) onPageChanged.Invoke(m_page);
}

void PageView::LateUpdate() {
    LayOutPages();
    if (m_dragging) return;  // the finger holds the content
    if (!m_snapping) {
        // At rest the offset is set again each frame, so the page stays aligned when the view's
        // width changes.
        SetOffset(static_cast<float>(m_page) * PageWidth());
        return;
    }
    const float target = static_cast<float>(m_page) * PageWidth();
    const float dt = static_cast<float>(Runtime::Get().UnscaledDeltaTime());
    // Covers a share of the remaining way that depends on elapsed time, not on frame count: two
    // short frames move as far as one of their combined length. It never quite arrives, hence the
    // half-unit cut-off below.
    const float next = Offset() + (target - Offset()) * (1 - std::exp(-kSnapRate * dt));
    if (std::fabs(target - next) < 0.5f) {
        SetOffset(target);
        m_snapping = false;
    } else {
        SetOffset(next);
    }
}

bool PageView::TakesDrag(Vec2 movement) const {
    // Mostly vertical drags are declined, so EventSystem can offer them to a drag handler further
    // up.
    return std::fabs(movement.x) > std::fabs(movement.y);
}

void PageView::OnBeginDrag(const PointerEvent&) {
    // Without m_dragging set, the later drag calls of this gesture do nothing.
    if (!draggable) return;
    m_dragging = true;
    m_snapping = false;
    m_dragStartOffset = Offset();
}

void PageView::OnDrag(const PointerEvent& e) {
    if (!m_dragging) return;
    const float scale = RectTransform::ScaleOf(gameObject());
    const float maxOffset = static_cast<float>(std::max(0, PageCount() - 1)) * PageWidth();
    // The delta is in pixels: at scale 2, moving 30 pixels to the left adds 15 units. The clamp
    // stops the content at the first and last page.
    SetOffset(std::clamp(Offset() - e.delta.x / scale, 0.0f, maxOffset));
}

void PageView::OnEndDrag(const PointerEvent&) {
    if (!m_dragging) return;
    m_dragging = false;
    const float width = PageWidth();
    // Avoids dividing by zero below; LateUpdate() then puts the content back at m_page.
    if (width <= 0) return;
    const float moved = Offset() - m_dragStartOffset;
    int page = static_cast<int>(std::lround(Offset() / width));
    // Rounding picks the nearest page: offset 330 at width 400 gives page 1. If that is still the
    // current page, a swipe longer than the set fraction moves one page in its direction, and
    // GoToPage() clamps the result at the ends.
    if (page == m_page && std::fabs(moved) > width * kSwipeFraction) page += moved > 0 ? 1 : -1;
    GoToPage(page, true);
    m_snapping = true;
}

}  // namespace eng::ui
