#pragma once
// One sweet on offer in the contract popup: its name, picture, price and what it adds to production
// and value, with a buy button usable while the player can pay and the net worth is met.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/SweetData.h"

namespace Caramora {

class ContractPopup;

class SweetChoiceUI : public eng::Component {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SetupData(ContractPopup* contract_popup, const SweetData& sweetData, bool met_factory_requirements);
    bool CanAfford() const;
    void OnPurchasePressed();
    const SweetData& Sweet() const { return m_SweetData; }

    // Set up in the scene. The stat groups hold one text each.
    eng::Handle<eng::ui::Text> m_title;
    eng::Handle<eng::ui::Text> m_description;
    eng::Handle<eng::ui::Image> m_picture;
    eng::Handle<eng::ui::Text> m_priceText;
    eng::Handle<eng::ui::Button> m_purchaseButton;
    eng::Handle<eng::ui::Image> m_purchaseButtonImage;
    eng::Handle<eng::ui::Image> m_glow;
    eng::Handle<eng::Object> m_ropGroup;
    eng::Handle<eng::Object> m_svGroup;
    std::shared_ptr<eng::Material> m_uiHueShiftMaterial;

private:
    void SetStat(eng::Object* group, eng::ui::Text* text, double increase, double base);

    SweetData m_SweetData;
    ContractPopup* m_ContractPopup = nullptr;
    bool m_metFactoryRequirements = false;
    std::string m_scCostString;
    eng::Color m_purchaseButtonOriginalColour;
    eng::Handle<eng::ui::Text> m_ropText;
    eng::Handle<eng::ui::Text> m_svText;
    int m_pressListener = 0;
};

}  // namespace Caramora
