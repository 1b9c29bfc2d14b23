#pragma once
// One group of the full-screen menu (upgrades, quests, competition, shop): its page templates in
// page order and its background. A group does its own work when it is shown and when it closes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Resources.h"
#include "src/ui/MenuArgs.h"

namespace Caramora {

class FullScreenMenuGroup : public eng::Component {
public:
    // Set up in the template.
    std::vector<eng::Prefab> m_subMenuPrefabs;
    bool m_showFancyBackground = false;

    virtual FullScreenMenuType GroupType() const = 0;
    virtual void SetupGroup() = 0;
    // `current_tab_index` is the page shown when the menu closes.
    virtual void CloseGroup(int current_tab_index) = 0;
};

}  // namespace Caramora
