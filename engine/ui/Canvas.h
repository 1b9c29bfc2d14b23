#pragma once
// The root of a drawn interface tree, or a nested canvas that draws in its own order. Canvases are
// drawn by sort order, lowest first; a nested canvas without overrideSorting draws as part of its
// parent canvas. A root canvas fills the screen and scales canvas units so that the reference
// size fits on any screen: at least referenceWidth units wide and referenceHeight units tall, the
// longer side of an odd-shaped screen getting the spare room. On a screen held upright the canvas
// is referenceHeight units wide, however tall the screen is (a phone, a tablet), so the upright
// layout fills the width and a phone shows its interface as large as a monitor on its side would.
// A root canvas may also set the smallest sizes anything under it is drawn at, in points (CSS
// pixels in the browser, pixels in a window): text grows to minTextPoints, and a control (with its
// contents) about its centre until its shorter side reaches minControlPoints.

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    float referenceWidth = 1280;
    float referenceHeight = 720;
    float minTextPoints = 0;
    float minControlPoints = 0;
    // Its elements follow points of the world: where they fall on the screen is the camera's doing,
    // not the layout's.
    bool followsWorld = false;

    // No canvas above it in the hierarchy.
    bool IsRootCanvas() const;
    // Draws in its own slot: a root canvas, or a nested one that overrides the order.
    bool IsSortingCanvas() const { return IsRootCanvas() || overrideSorting; }
    // The order it draws at: its own when sorting, else that of the canvas it belongs to.
    int EffectiveSortingOrder() const;
    float ScaleFactor() const;
    // The root canvas above (or this one).
    const Canvas& Root() const;
    // The whole screen in canvas units (root canvases).
    Rect CanvasRect() const;
    // The nearest canvas on this object or above it; absent outside any canvas.
    static Canvas* Of(const Object& object);
};

}  // namespace eng::ui
