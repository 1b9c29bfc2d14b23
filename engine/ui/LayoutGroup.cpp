#include "engine/ui/LayoutGroup.h"

#include <cstring>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {
namespace {

// Values are kept as their bits, so that a value reads as unchanged exactly when it is.
void AddFloat(std::vector<std::uint32_t>& out, float value) {
    // Compared as floats, a NaN would differ from itself and force a placing on every call; its
    // bits compare equal.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    out.push_back(bits);
}

void AddRect(std::vector<std::uint32_t>& out, const Rect& r) {
    for (const float v : {r.x, r.y, r.width, r.height}) AddFloat(out, v);
}

void AddPlacement(std::vector<std::uint32_t>& out, const RectTransform* rt) {
    out.push_back(rt ? 1 : 0);
    if (!rt) return;
    for (const Vec2 v : {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta}) {
        AddFloat(out, v.x);
        AddFloat(out, v.y);
    }
    out.push_back(rt->upright ? 1 : 0);
    if (!rt->upright) return;
    const Vec2 anchor = rt->upright->anchor.value_or(Vec2{-1, -1});
    for (const Vec2 v : {rt->upright->anchoredPosition, rt->upright->sizeDelta, anchor}) {
        AddFloat(out, v.x);
        AddFloat(out, v.y);
    }
}

}  // namespace

void LayoutGroup::ApplyAll(Object& root) {
    if (!root.ActiveInHierarchy()) return;
    ApplyUnder(root, RectTransform::ParentRectOf(root));
}

void LayoutGroup::ApplyUnder(Object& object, const Rect& parentRect) {
    if (!object.ActiveInHierarchy()) return;
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>())
        if (group->Enabled()) group->Refresh(parentRect);
    // Measured after the groups have run, because fitContent may just have resized this object and
    // the children need the new rectangle.
    const Rect own = RectTransform::RectOf(object, parentRect);
    for (const auto& child : object.Children()) ApplyUnder(*child, own);
}

// Placing is a function of these inputs and placing twice gives what placing once did, so when they
// read as they did after the last placing, placing again would change nothing.
void LayoutGroup::Refresh(const Rect& parentRect) {
    // An empty list means the group was never placed; Inputs() itself always returns some values.
    if (!m_placedFrom.empty() && Inputs(parentRect) == m_placedFrom) return;
    Apply(RectTransform::RectOf(gameObject(), parentRect), parentRect);
    // Read again after Apply(), which has itself changed child transforms and perhaps the group's
    // size. Keeping the values from before would make the next call see a difference.
    m_placedFrom = Inputs(parentRect);
}

std::vector<std::uint32_t> LayoutGroup::Inputs(const Rect& parentRect) const {
    std::vector<std::uint32_t> out;
    AddSettings(out);
    AddRect(out, parentRect);
    AddRect(out, RectTransform::RectOf(gameObject(), parentRect));
    AddPlacement(out, gameObject().GetComponent<RectTransform>());
    for (const auto& child : gameObject().Children()) {
        // The address stands for the child's identity, so reordering or replacing children
        // triggers a placing. It is stored in two halves, and widened to 64 bits first because
        // shifting a 32-bit value by 32 is undefined.
        const auto address = reinterpret_cast<std::uintptr_t>(child.get());
        out.push_back(static_cast<std::uint32_t>(address));
        out.push_back(static_cast<std::uint32_t>(static_cast<std::uint64_t>(address) >> 32));
        out.push_back(child->ActiveSelf() ? 1 : 0);
        AddPlacement(out, child->GetComponent<RectTransform>());
    }
    return out;
}

void LayoutGroup::Add(std::vector<std::uint32_t>& out, float value) {
    AddFloat(out, value);
}

void LayoutGroup::AddSettings(std::vector<std::uint32_t>& out) const {
    for (const float v : {padding.left, padding.right, padding.top, padding.bottom, spacing}) Add(out, v);
    out.push_back(fitContent ? 1 : 0);
}

void LayoutGroup::PlaceTopLeft(Object& child, float x, float y, float width, float height) {
    auto* rt = child.GetComponent<RectTransform>();
    if (!rt) rt = &child.AddComponent<RectTransform>();
    rt->PlaceForScreen({0, 1}, {x, -y}, {width, height});
}

void LayoutGroup::FitExtent(bool vertical, float extent, const Rect& parent) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    // The size of the placement the screen uses; an upright one with an anchor spans nothing.
    const bool upright = rt->Turned();
    Vec2& size = upright ? rt->upright->sizeDelta : rt->sizeDelta;
    const Vec2 span = upright && rt->upright->anchor ? Vec2{} : rt->anchorMax - rt->anchorMin;
    if (vertical)
        size.y = extent - span.y * parent.height;
    else
        size.x = extent - span.x * parent.width;
}

void HorizontalOrVerticalLayoutGroup::AddSettings(std::vector<std::uint32_t>& out) const {
    LayoutGroup::AddSettings(out);
    // Packs two flags into one value without overlap: a vertical group with stretched children
    // gives 3.
    out.push_back((m_vertical ? 2 : 0) | (controlChildCrossSize ? 1 : 0));
}

// Moves a cursor along the axis. In a column with top padding 10, spacing 5 and children 40 and 60
// high, they start at 10 and 55 and the cursor ends at 115, before the bottom padding.
void HorizontalOrVerticalLayoutGroup::Apply(const Rect& own, const Rect& parent) {
    float along = m_vertical ? padding.top : padding.left;
    bool first = true;
    for (const auto& child : gameObject().Children()) {
        if (!child->ActiveSelf()) continue;
        const auto* rt = child->GetComponent<RectTransform>();
        // The size along the axis is read from the child and written back unchanged, so repeated
        // placing does not drift. A child without a RectTransform counts as 100 by 100.
        const Rect current = rt ? rt->RectIn(own) : Rect{0, 0, 100, 100};
        const Vec2 size{current.width, current.height};
        // The gap goes before each child but the first, so switched-off children leave no double
        // gap and none trails at the end.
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
    if (fitContent) FitExtent(m_vertical, along, parent);
}

}  // namespace eng::ui
