/*
 * Sends the transport-limit notification update on showing, and on closing an event followed by
 * storing the page.
 */
#include "src/ui/FullScreenUpgradesGroup.h"

#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/data/CRDataTypes.h"
#include "src/ui/MenuManager.h"

namespace Caramora {

void FullScreenUpgradesGroup::SetupGroup() {
    Orlu::Events::EventManager::Instance().SendEvent(
        EventNames::m_UpdateInGameNotifications,
        CRDataTypes::eIngameNotificationTypes::eTransportLimitReached);
}

void FullScreenUpgradesGroup::CloseGroup(int current_tab_index) {
    // The event goes out before the page is stored, so a listener running during the send still
    // reads the old index.
    Orlu::Events::EventManager::Instance().SendEvent(EventNames::m_FullScreenUpgradeMenuClosed);
    if (MenuManager* menus = MenuManager::Instance()) menus->FullScreenUpgradeTabIndex() = current_tab_index;
}

}  // namespace Caramora
