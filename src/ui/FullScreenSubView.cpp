/*
 * Makes a page the content of its frame's scroll view, which the page's own scrolling relies on.
 */
#include "src/ui/FullScreenSubView.h"

#include "engine/core/Object.h"

namespace Caramora {

void FullScreenSubView::LinkToContent(eng::Object& content) {
    if (eng::ui::ScrollRect* scroll = m_scrollRect.Get())
        scroll->content = content.GetComponent<eng::ui::RectTransform>();
}

}  // namespace Caramora
