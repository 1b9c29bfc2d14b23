#pragma once
// One theme on the shop's themes page: its picture and title, its price or "Apply"/"Active", and the
// contract and efficiency requirements it still needs. Pressing it applies an owned (or default) theme,
// or asks to buy it with premium currency and applies it once the inventory says it is owned.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/ThemeData.h"
#include "src/shop/ThemeOffer.h"

namespace Caramora {

class CustomisationEntry : public eng::Component {
public:
    static constexpr eng::Color kGrey{0.6f, 0.6f, 0.6f, 1};
    static constexpr eng::Color kRed{0.85f, 0.2f, 0.2f, 1};
    static constexpr eng::Color kBlack{0, 0, 0, 1};
    static constexpr eng::Color kWhite{1, 1, 1, 1};

    // Set up in the row's template.
    eng::Handle<eng::ui::Text> m_title;
    eng::Handle<eng::ui::Text> m_priceText;
    eng::Handle<eng::ui::Image> m_pricePicture;
    eng::Handle<eng::ui::Image> m_picture;
    eng::Handle<eng::ui::Button> m_button;
    eng::Handle<eng::ui::Text> m_contractReqText;
    eng::Handle<eng::Object> m_contractReqObject;
    eng::Handle<eng::ui::Text> m_efficiencyReqText;
    eng::Handle<eng::Object> m_efficiencyReqObject;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SetupAsIslandTheme(const TerrainThemeData& theme);
    void SetupAsScientistTheme(const ScientistThemeData& theme);
    void InternalSetup(const std::string& iap_uid, const std::string& icon_path, const std::string& loc_title_id,
                       int contract_lv_req, int efficiency_lv_req);

    bool MeetsHardCurrencyRequirement() const;
    bool MeetsContractLvRequirement() const;
    bool MeetsEfficiencyRankRequirement() const;
    std::string GetCurrentUidActive() const;
    std::string GetDefaultUid() const;

    void OnButtonPressed();
    void ApplyCustomisation();
    void UserInventoryUpdated();
    void PurchaseFailedCallback();

    ThemeData::Type Type() const { return m_type; }
    const std::string& Uid() const { return m_iapUid; }
    bool PurchasingContent() const { return m_purchasingContent; }

private:
    ThemeOffer Offer() const;
    bool IsOwnedOrDefault() const;
    void ShowOwned();
    void ShowForSale();
    void ConfirmPurchase();

    ThemeData::Type m_type = ThemeData::Type::Invalid;
    std::string m_iapUid;
    std::string m_locTitleId;
    unsigned m_cost = 0;
    int m_contractLvReq = -1;
    int m_efficiencyLvReq = -1;
    bool m_purchasingContent = false;
    eng::Color m_originalPriceColour{1, 1, 1, 1};
    int m_pressListener = 0;
};

}  // namespace Caramora
