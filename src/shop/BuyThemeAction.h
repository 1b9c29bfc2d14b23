#pragma once
// Buying a theme with premium currency: refused while offline, for a theme already owned or free,
// and while a requirement fails; otherwise the backend takes the price and the inventory reloads.

#include "src/core/PlayerAction.h"
#include "src/shop/ThemeOffer.h"

namespace Caramora {

class BuyThemeAction : public PlayerAction {
public:
    explicit BuyThemeAction(ThemeOffer offer) : m_offer(std::move(offer)) {}

    ActionCheck Check() const override;
    void Apply() override;

private:
    ThemeOffer m_offer;
};

}  // namespace Caramora
