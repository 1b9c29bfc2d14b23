#pragma once
// The frame of one page of the full-screen menu: a vertical scroll view whose viewport
// (m_tgtSpawn) holds the page, and an optional information button.

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

namespace Caramora {

class FullScreenSubView : public eng::Component {
public:
    // Set up in the template.
    eng::Handle<eng::Object> m_tgtSpawn;
    eng::Handle<eng::ui::ScrollRect> m_scrollRect;
    eng::Handle<eng::ui::Button> m_infoButton;

    // The scroll view scrolls `content` from now on.
    void LinkToContent(eng::Object& content);
};

}  // namespace Caramora
