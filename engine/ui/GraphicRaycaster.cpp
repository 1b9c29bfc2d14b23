/*
 * Tests elements from last to first, so that a list in drawing order yields the front-most hit
 * first. Raycast() gathers a single canvas for HitsAt(), while EventSystem passes it the elements
 * of the whole interface.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/Object.h"

namespace eng::ui {

std::vector<Graphic*> GraphicRaycaster::HitsAt(const std::vector<UiElement>& elements, Vec2 p) {
    std::vector<Graphic*> hits;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        Graphic* g = it->graphic;
        // The clip is tested besides the rectangle, so the cut-off part of an element catches
        // nothing.
        if (!g->raycastTarget || !it->blocksRaycasts || !it->rect.Contains(p) || !it->clip.Contains(p))
            continue;
        hits.push_back(g);
    }
    return hits;
}

std::vector<Graphic*> GraphicRaycaster::Raycast(Vec2 screenPosition) const {
    const Canvas* canvas = gameObject().GetComponent<Canvas>();
    if (!canvas) return {};
    std::vector<UiElement> elements;
    UiWalk::CollectCanvas(*canvas, elements);
    return HitsAt(elements, screenPosition);
}

}  // namespace eng::ui
