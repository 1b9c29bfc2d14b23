/*
 * Stores the closing tab index in the menu manager, or drops it without one.
 */
#include "src/ui/FullScreenCompeteGroup.h"

#include "src/ui/MenuManager.h"

namespace Caramora {

void FullScreenCompeteGroup::CloseGroup(int current_tab_index) {
    if (MenuManager* menus = MenuManager::Instance()) menus->FullScreenCompeteIndex() = current_tab_index;
}

}  // namespace Caramora
