#pragma once
// The upgrades group. Showing it clears the transport-limit notifications; closing it tells the
// world the upgrades menu closed and remembers the page.

#include "src/ui/FullScreenMenuGroup.h"

namespace Caramora {

class FullScreenUpgradesGroup : public FullScreenMenuGroup {
public:
    // The pages, in order.
    enum Page { kFactoryUpgradesPage = 0, kTransportPage = 1, kFactoryManagementPage = 2 };

    FullScreenMenuType GroupType() const override { return eUpgradesMenu; }
    void SetupGroup() override;
    void CloseGroup(int current_tab_index) override;
};

}  // namespace Caramora
