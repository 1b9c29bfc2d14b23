#include "engine/ui/LayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

void LayoutGroup::ApplyAll(Object& root) {
    if (!root.ActiveInHierarchy()) return;
    for (LayoutGroup* group : root.GetComponents<LayoutGroup>())
        if (group->Enabled()) group->Apply();
    for (const auto& child : root.Children()) ApplyAll(*child);
}

void LayoutGroup::PlaceTopLeft(Object& child, float x, float y, float width, float height) {
    auto* rt = child.GetComponent<RectTransform>();
    if (!rt) rt = &child.AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->anchoredPosition = {x, -y};
    rt->sizeDelta = {width, height};
}

void LayoutGroup::FitExtent(bool vertical, float extent) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const Rect parent = RectTransform::ParentRectOf(gameObject());
    if (vertical)
        rt->sizeDelta.y = extent - (rt->anchorMax.y - rt->anchorMin.y) * parent.height;
    else
        rt->sizeDelta.x = extent - (rt->anchorMax.x - rt->anchorMin.x) * parent.width;
}

void HorizontalOrVerticalLayoutGroup::Apply() {
    const Rect own = RectTransform::RectOf(gameObject());
    float along = m_vertical ? padding.top : padding.left;
    bool first = true;
    for (const auto& child : gameObject().Children()) {
        if (!child->ActiveSelf()) continue;
        const auto* rt = child->GetComponent<RectTransform>();
        const Rect current = rt ? rt->LocalRect() : Rect{0, 0, 100, 100};
        const Vec2 size{current.width, current.height};
        if (!first) along += spacing;
        first = false;
        if (m_vertical) {
            const float width = controlChildCrossSize ? own.width - padding.left - padding.right : size.x;
            PlaceTopLeft(*child, padding.left, along, width, size.y);
            along += size.y;
        } else {
            const float height = controlChildCrossSize ? own.height - padding.top - padding.bottom : size.y;
            PlaceTopLeft(*child, along, padding.top, size.x, height);
            along += size.x;
        }
    }
    along += m_vertical ? padding.bottom : padding.right;
    if (fitContent) FitExtent(m_vertical, along);
}

}  // namespace eng::ui
