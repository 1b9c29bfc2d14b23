#pragma once
// Taking the next contract with one of the sweets it offers: the sweet is paid for, the contract
// and the sweet path move on (depots, factory, events through the contract system), and the
// analytics hear of it.

#include <string>

#include "src/core/PlayerAction.h"

namespace Caramora {

class Contract;
struct SweetData;

class TakeContractAction : public PlayerAction {
public:
    explicit TakeContractAction(std::string sweetUid) : m_sweetUid(std::move(sweetUid)) {}

    ActionCheck Check() const override;
    void Apply() override;

private:
    const Contract* Next() const;
    const SweetData* Offered(const Contract& next) const;

    std::string m_sweetUid;
};

}  // namespace Caramora
