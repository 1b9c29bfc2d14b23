#pragma once
// The contract popup's template: the current sweet and level, the net-worth bar, the factory panel, the
// one- and two-sweet choice panels ("SingleChoice", "FirstChoice", "SecondChoice", each with a
// "PurchaseButton") and the panels that cover the choices while the net worth falls short or once
// every contract is owned.

#include "engine/core/Object.h"

namespace Caramora {

class ContractPopupPrefab {
public:
    static void Build(eng::Object& root);
};

}  // namespace Caramora
