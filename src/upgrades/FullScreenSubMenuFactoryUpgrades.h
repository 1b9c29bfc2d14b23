#pragma once
// The factory upgrades page: the quote header fixed above one building-upgrade row per factory
// upgrade line of the catalogue, in catalogue order.

#include <string>

#include "src/ui/FullScreenSubMenuBase.h"

namespace Caramora {

class FullScreenSubMenuFactoryUpgrades : public FullScreenSubMenuBase {
public:
    // Set up in the template.
    eng::Handle<eng::Object> m_FactoryUpgradesHeader;
    std::string m_entryPrefabPath;

    void BuildMenu() override;
};

}  // namespace Caramora
