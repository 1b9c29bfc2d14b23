#pragma once
// The interface as drawn: every switched-on graphic of every canvas, back to front (canvases by sort
// order, then hierarchy order), with its rectangle in pixels (grown by transform scale), its clip
// rectangle and its alpha.
// Layout groups are applied first. The renderer draws this list; the event system hit-tests it
// from the front, so what is seen on top is what a press reaches.

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng {
class Runtime;
}

namespace eng::ui {

struct UiElement {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;  // the sorting canvas it draws with
    Rect rect;                       // screen pixels
    Rect clip;                       // screen pixels
    float alpha = 1;
    float scale = 1;  // the transform scale it is drawn at (text grows with it)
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
