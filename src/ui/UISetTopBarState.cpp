#include "src/ui/UISetTopBarState.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace Caramora {

void UISetTopBarState::SetTopBarState(bool shown) {
    m_shown = shown;
    auto* group = gameObject().GetComponent<eng::ui::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<eng::ui::CanvasGroup>();
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

}  // namespace Caramora
