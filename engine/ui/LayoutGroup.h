#pragma once
// Automatic placement of an element's switched-on children: in a column (vertical), in a row
// (horizontal) or, with GridLayoutGroup, in cells. Children keep their own size along the layout
// axis; controlChildCrossSize stretches them across it. fitContent resizes the group itself to hold
// its children (scroll view content). Layouts are applied before every hit test and every drawing.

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

    virtual void Apply() = 0;
    // Applies every switched-on layout group under `root`, parents before children.
    static void ApplyAll(Object& root);

protected:
    // Places a child with its top-left corner at (x, -y) from the group's top-left corner.
    static void PlaceTopLeft(Object& child, float x, float y, float width, float height);
    // Resizes the group along one axis so that its rectangle spans `extent` canvas units.
    void FitExtent(bool vertical, float extent);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}
    bool controlChildCrossSize = true;

    void Apply() override;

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
