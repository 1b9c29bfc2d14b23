#pragma once
// The screen on which the player takes the next contract: the current sweet and level, the net
// worth against the next contract's requirement, the factory it moves to, and the sweets on offer.

#include <memory>
#include <optional>

#include "engine/core/Lifetime.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/Contract.h"
#include "src/data/SweetData.h"
#include "src/ui/Popup.h"

namespace Caramora {

class SweetChoiceUI;

class ContractPopup : public Popup<ContractPopup> {
public:
    void Setup() override;
    void Update() override;

    void UpdateDynamicElements();
    void SetCurrentSweetInfo();
    void SetFactoryIcon();
    void SetSweetChoices();
    void SweetPurchasePressed(const SweetData& sweetData);
    void SweetPurchaseConfirmed(const SweetData& sweetData);

    int CurrentContractIndex() const { return m_CurrentContractIndex; }
    int NextContractTier() const { return m_NextContractTier; }

    // Set up in the scene.
    eng::Handle<eng::ui::Text> m_netWorthText;
    eng::Handle<eng::ui::Image> m_progressBar;
    eng::Handle<eng::ui::Text> m_currentSweetName;
    eng::Handle<eng::ui::Image> m_currentSweetPicture;
    eng::Handle<eng::ui::Text> m_contractLevelText;
    eng::Handle<eng::Object> m_factoryPanel;
    eng::Handle<eng::ui::Image> m_factoryPicture;
    eng::Handle<eng::Object> m_choicesCover;
    eng::Handle<eng::Object> m_singleChoicePanel;
    eng::Handle<eng::Object> m_doubleChoicePanel;
    eng::Handle<SweetChoiceUI> m_singleChoice;
    eng::Handle<SweetChoiceUI> m_firstChoice;
    eng::Handle<SweetChoiceUI> m_secondChoice;
    eng::Handle<eng::Object> m_allContractsOwnedPanel;
    std::shared_ptr<eng::Material> m_uiHueShiftMaterial;

private:
    std::optional<Contract> m_CurrentContract;
    std::optional<Contract> m_NextContract;
    int m_CurrentContractIndex = -1;
    int m_NextContractTier = -1;
    double m_CurrentCompanyValue = 0;
    double m_FactoryRequirementValue = 0;
    bool m_Initialised = false;
};

}  // namespace Caramora
