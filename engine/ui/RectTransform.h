#pragma once
// Placement of an interface element inside its parent's rectangle: anchors (fractions of the parent),
// a pivot (fraction of its own size), a position of the pivot relative to the anchors and a size
// added to the anchors' span. Values are canvas units; the canvas scales them to pixels. An element
// may have a second position and size for a screen held upright, where the canvas is narrower.

#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    struct Placement {
        Vec2 anchoredPosition;
        Vec2 sizeDelta;
        std::optional<Vec2> anchor;  // anchors and pivot at one point, as Place() sets them
    };
    // Used instead of anchoredPosition and sizeDelta (and the anchors, when it has them) while the
    // screen is taller than wide.
    std::optional<Placement> upright;
    // Drawn smaller (with all it holds) when it is wider or taller than its parent, so it stays on
    // the screen.
    bool shrinkToFit = false;

    // Fills the parent, inset by `inset` canvas units on every side.
    void Stretch(float inset = 0);
    // Fixed size, anchored and pivoted at the same point of the parent.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    void PlaceUpright(Vec2 position, Vec2 size) { upright = Placement{position, size, std::nullopt}; }
    void PlaceUpright(Vec2 anchor, Vec2 position, Vec2 size) { upright = Placement{position, size, anchor}; }
    // Place() for the screen as it is now: the upright placement while that is the one in use, so
    // a layout group arranging children for one orientation leaves the other's places alone.
    void PlaceForScreen(Vec2 anchor, Vec2 position, Vec2 size);
    // The position in use for the screen as it is now: the upright one while that is in use.
    Vec2& PositionForScreen() { return Turned() ? upright->anchoredPosition : anchoredPosition; }

    // The rectangle in canvas units and in screen pixels.
    Rect LocalRect() const;
    // The rectangle inside a parent rectangle already known (a walk down the tree).
    Rect RectIn(const Rect& parent) const;
    Rect ScreenRect() const;
    // The rectangle an element on `object` is laid out in: its parent's, or the canvas's.
    static Rect ParentRectOf(const Object& object);
    static Rect RectOf(const Object& object);
    // RectOf for an object whose parent's rectangle is known.
    static Rect RectOf(const Object& object, const Rect& parentRect);
    // Canvas units to pixels for elements on `object`.
    static float ScaleOf(const Object& object);

    // The upright placement is the one in use.
    bool Turned() const;

private:
    // The rectangle of an element placed as Place() places it.
    static Rect Placed(Vec2 anchor, Vec2 position, Vec2 size, const Rect& parent);
};

}  // namespace eng::ui
