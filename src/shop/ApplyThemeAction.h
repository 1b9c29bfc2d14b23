#pragma once
// Wearing a theme the player owns (or a default one): an island theme dresses the island at once; a
// scientist theme is stored in the profile and announced ("ScientistThemeChanged", with the uid) so
// that the factory workers dress again.

#include "src/core/EventNames.h"
#include "src/core/PlayerAction.h"
#include "src/shop/ThemeOffer.h"

namespace Caramora {

class ApplyThemeAction : public PlayerAction {
public:
    static constexpr const char* kScientistThemeChanged = EventNames::m_ScientistThemeChanged;

    explicit ApplyThemeAction(ThemeOffer offer) : m_offer(std::move(offer)) {}

    ActionCheck Check() const override;
    void Apply() override;

private:
    ThemeOffer m_offer;
};

}  // namespace Caramora
