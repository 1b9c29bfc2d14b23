#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

namespace eng::ui {
namespace {

template <class Visit>
void ForEachGroup(const Object& object, Visit visit) {
    for (const Object* o = &object; o; o = o->Parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->Enabled()) visit(*g);
}

}  // namespace

float CanvasGroup::AlphaOf(const Object& object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableOf(const Object& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsOf(const Object& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace eng::ui
