#pragma once
// The quests group. Showing it clears the check-in and quest-complete notifications; closing it
// remembers the page.

#include "src/ui/FullScreenMenuGroup.h"

namespace Caramora {

class FullScreenQuestsGroup : public FullScreenMenuGroup {
public:
    FullScreenMenuType GroupType() const override { return eQuestsMenu; }
    void SetupGroup() override;
    void CloseGroup(int current_tab_index) override;
};

}  // namespace Caramora
