/*
 * Hands the last page to the menu manager, or drops it when there is none.
 */
#include "src/ui/FullScreenShopGroup.h"

#include "src/ui/MenuManager.h"

namespace Caramora {

void FullScreenShopGroup::CloseGroup(int current_tab_index) {
    if (MenuManager* menus = MenuManager::Instance()) menus->FullScreenShopTabIndex() = current_tab_index;
}

}  // namespace Caramora
