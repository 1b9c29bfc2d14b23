#pragma once
// The shop group (premium currency and themes); closing it remembers the page.

#include "src/ui/FullScreenMenuGroup.h"

namespace Caramora {

class FullScreenShopGroup : public FullScreenMenuGroup {
public:
    FullScreenMenuType GroupType() const override { return eShopMenu; }
    void SetupGroup() override {}
    void CloseGroup(int current_tab_index) override;
};

}  // namespace Caramora
