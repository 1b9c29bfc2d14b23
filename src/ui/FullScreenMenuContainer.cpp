#include "src/ui/FullScreenMenuContainer.h"

namespace Caramora {

void FullScreenMenuContainer::Setup() {
    if (const auto* args = dynamic_cast<const FullScreenMenuArgs*>(m_BaseArgs.get())) {
        m_currentMenuGroup = args->m_menuType;
        m_CurrentTabIndex = args->m_openMenuOnPageIndex;
    }
}

}  // namespace Caramora
