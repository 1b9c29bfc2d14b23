#pragma once
// The interface as drawn: every switched-on graphic of every canvas, back to front (canvases by sort
// order, then hierarchy order), with its rectangle in pixels (grown by transform scale), its clip
// rectangle and its alpha.
// Layout groups are applied first. The renderer draws this list; the event system hit-tests it
// from the front, so what is seen on top is what a press reaches.
//
// One walk down each canvas works everything out: each element's rectangle, clip, alpha and touch
// blocking come from its parent's, handed down, so no element looks up its ancestors.

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng {
class Runtime;
}

namespace eng::ui {

class Selectable;

struct UiElement {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;  // the sorting canvas it draws with
    Rect rect;                       // screen pixels
    Rect clip;                       // screen pixels
    float alpha = 1;
    float scale = 1;             // the transform scale it is drawn at (text grows with it)
    float canvasScale = 1;       // canvas units to pixels
    bool blocksRaycasts = true;  // every canvas group above lets touches reach it
    // The widget whose state the graphic shows (its colour tinted while the widget cannot be used).
    const Selectable* tintedBy = nullptr;
    bool tintUsable = true;  // the canvas groups above that widget let it be used
};

class UiWalk {
public:
    static std::vector<UiElement> Collect(const Runtime& runtime);
    // One sorting canvas and what draws with it.
    static void CollectCanvas(const Canvas& canvas, std::vector<UiElement>& out);
    // The sorting canvases of the loaded scenes, in drawing order.
    static std::vector<Canvas*> SortingCanvases(const Runtime& runtime);
};

}  // namespace eng::ui
