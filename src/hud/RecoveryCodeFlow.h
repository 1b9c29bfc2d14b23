#pragma once
// The settings' account recovery: shows the account's recovery code (linking one first when the
// account has none) with the choice of a new one, which retires the old; and takes a code typed on
// another device, logs this device into that account, after which the account's backup is offered.

namespace Caramora {

class RecoveryCodeFlow {
public:
    static void ShowCode(bool renew = false);
    static void EnterCode();
};

}  // namespace Caramora
