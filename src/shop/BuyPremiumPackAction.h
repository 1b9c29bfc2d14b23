#pragma once
// Buying a premium pack with real money: refused without a connection; otherwise the loading popup
// shows while the store sells it and the backend validates the receipt and grants the bundle.

#include <string>

#include "src/core/PlayerAction.h"

namespace Caramora {

class BuyPremiumPackAction : public PlayerAction {
public:
    explicit BuyPremiumPackAction(std::string productId) : m_productId(std::move(productId)) {}

    ActionCheck Check() const override;
    void Apply() override;

private:
    std::string m_productId;
};

}  // namespace Caramora
