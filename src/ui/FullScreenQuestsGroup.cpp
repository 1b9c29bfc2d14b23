/*
 * Sends one notification update for each of three check-in and quest types when the group is
 * shown, and hands the last page to the menu manager when it closes.
 */
#include "src/ui/FullScreenQuestsGroup.h"

#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/data/CRDataTypes.h"
#include "src/ui/MenuManager.h"

namespace Caramora {

void FullScreenQuestsGroup::SetupGroup() {
    using Types = CRDataTypes::eIngameNotificationTypes;
    for (const Types type : {Types::eCheckinComplete, Types::eCheckinTimerReset, Types::eQuestComplete})
        Orlu::Events::EventManager::Instance().SendEvent(EventNames::m_UpdateInGameNotifications, type);
}

void FullScreenQuestsGroup::CloseGroup(int current_tab_index) {
    // Without a menu manager the page is not recorded.
    if (MenuManager* menus = MenuManager::Instance()) menus->FullScreenQuestsTabIndex() = current_tab_index;
}

}  // namespace Caramora
