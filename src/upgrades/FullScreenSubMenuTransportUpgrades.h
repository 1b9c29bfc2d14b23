#pragma once
// The transport page: the export header fixed above one transport row per transport-slot upgrade
// line of the catalogue, in catalogue order.

#include <string>

#include "src/ui/FullScreenSubMenuBase.h"

namespace Caramora {

class FullScreenSubMenuTransportUpgrades : public FullScreenSubMenuBase {
public:
    // Set up in the template.
    eng::Handle<eng::Object> m_TransportHeader;
    std::string m_entryPrefabPath;

    void BuildMenu() override;
};

}  // namespace Caramora
