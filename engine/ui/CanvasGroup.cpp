/*
 * Folds the groups from the top of the tree down to an object into one effect: Of() recurses to
 * the root first, then each level applies With(). Alpha 0.5 under 0.5 gives 0.25, and a flag once
 * false stays false further down.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

namespace eng::ui {

CanvasGroup::Effect CanvasGroup::Effect::With(const Object& object) const {
    Effect out = *this;
    for (const CanvasGroup* g : object.GetComponents<CanvasGroup>())
        if (g->Enabled()) {
            out.alpha *= g->alpha;
            out.interactable = out.interactable && g->interactable;
            out.blocksRaycasts = out.blocksRaycasts && g->blocksRaycasts;
        }
    return out;
}

CanvasGroup::Effect CanvasGroup::Of(const Object& object) {
    const Object* parent = object.Parent();
    return (parent ? Of(*parent) : Effect{}).With(object);
}

}  // namespace eng::ui
