#pragma once
// The competition group (efficiency and leaderboards); closing it remembers the page.

#include "src/ui/FullScreenMenuGroup.h"

namespace Caramora {

class FullScreenCompeteGroup : public FullScreenMenuGroup {
public:
    FullScreenMenuType GroupType() const override { return eCompeteMenu; }
    void SetupGroup() override {}
    void CloseGroup(int current_tab_index) override;
};

}  // namespace Caramora
