#pragma once
// The shop's currency page: one premium pack per "IAP" row that adds premium currency, in table order,
// and a button that asks the store to deliver earlier purchases again.

#include <string>

#include "src/ui/FullScreenSubMenuBase.h"

namespace Caramora {

class FullScreenSubMenuCurrency : public FullScreenSubMenuBase {
public:
    // Set up in the template.
    std::string m_entryPrefabPath;
    std::string m_restorePrefabPath;

    void BuildMenu() override;
};

}  // namespace Caramora
