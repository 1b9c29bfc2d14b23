#pragma once
// Automatic placement of an element's switched-on children: in a column (vertical), in a row
// (horizontal) or, with GridLayoutGroup, in cells. Children keep their own size along the layout
// axis; controlChildCrossSize stretches them across it. fitContent resizes the group itself to hold
// its children (scroll view content). Layouts are applied before every hit test and every drawing,
// but a group places its children again only when something it reads changed since it last did:
// its settings, its own or its parent's rectangle, or a child (switched on or off, moved, resized).

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0;
    bool fitContent = false;

    // Applies every switched-on layout group under `root`, parents before children.
    static void ApplyAll(Object& root);

protected:
    // Places the children inside the group's own rectangle (canvas units), itself inside `parent`.
    virtual void Apply(const Rect& own, const Rect& parent) = 0;
    // The group's own settings, for telling whether it must place its children again.
    virtual void AddSettings(std::vector<std::uint32_t>& out) const;
    // Places a child with its top-left corner at (x, -y) from the group's top-left corner.
    static void PlaceTopLeft(Object& child, float x, float y, float width, float height);
    // Resizes the group along one axis so that its rectangle spans `extent` canvas units.
    void FitExtent(bool vertical, float extent, const Rect& parent);
    static void Add(std::vector<std::uint32_t>& out, float value);

private:
    static void ApplyUnder(Object& object, const Rect& parentRect);
    void Refresh(const Rect& parentRect);
    std::vector<std::uint32_t> Inputs(const Rect& parentRect) const;

    std::vector<std::uint32_t> m_placedFrom;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}
    bool controlChildCrossSize = true;

protected:
    void Apply(const Rect& own, const Rect& parent) override;
    void AddSettings(std::vector<std::uint32_t>& out) const override;

private:
    bool m_vertical;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace eng::ui
