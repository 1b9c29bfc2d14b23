#pragma once
// The shop's row templates: a premium pack of the currency page and a theme cell of the themes page
// (with the row that holds two cells). Object names are stable (scripts press them):
//   pack   .../Content/<IAP uid>/BuyButton
//   restore .../Content/RestorePurchases/Button
//   theme  .../Content/Row<n>/<theme uid>/Button

#include "engine/core/Object.h"
#include "engine/platform/Resources.h"
#include "src/shop/FullScreenSubMenuCurrency.h"
#include "src/shop/FullScreenSubMenuThemes.h"

namespace Caramora {

class ShopPrefabs {
public:
    static constexpr const char* kCurrencyEntry = "Shop/IAPCurrencyEntry";
    static constexpr const char* kCustomisationEntry = "Shop/CustomisationEntry";
    static constexpr const char* kRestorePurchases = "Shop/RestorePurchases";

    static void Register(eng::Resources& resources);
    static void SetupCurrencyPage(FullScreenSubMenuCurrency& page);
    // Fills the themes page's template fields.
    static void SetupThemesPage(FullScreenSubMenuThemes& page);
};

}  // namespace Caramora
