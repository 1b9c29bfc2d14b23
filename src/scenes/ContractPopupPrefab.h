#pragma once
// The contract popup's template: the current sweet and level, the net-worth bar, the factory panel and the
// one- and two-sweet choice panels.

#include "engine/core/Object.h"

namespace Caramora {

class ContractPopupPrefab {
public:
    static void Build(eng::Object& root);
};

}  // namespace Caramora
