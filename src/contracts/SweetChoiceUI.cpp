/*
 * Shows one sweet on offer, with its price, its gains and a purchase button. The contract popup
 * hands over the sweet through SetupData, and Update then follows the player's balance to set the
 * price colour, the button and the glow. A valid press goes back to the popup, which asks for
 * confirmation, so no money is spent here.
 */
#include "src/contracts/SweetChoiceUI.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/contracts/ContractPopup.h"
#include "src/contracts/SweetPicture.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/GameCalculations.h"

namespace Caramora {
namespace {

constexpr eng::Color kWhite{1, 1, 1, 1};

// Returns null for a missing group, and SetStat then skips the text.
eng::ui::Text* TextInside(eng::Object* group) {
    return group ? group->GetComponentInChildren<eng::ui::Text>(true) : nullptr;
}

}  // namespace

// The listener is kept so OnDestroy can remove exactly this one. The button's colour is saved
// here, before Update starts to paint it white, as a later reading could save the white instead.
void SweetChoiceUI::Awake() {
    if (auto* button = m_purchaseButton.Get())
        m_pressListener = button->onClick.AddListener([this] { OnPurchasePressed(); });
    m_ropText = TextInside(m_ropGroup.Get());
    m_svText = TextInside(m_svGroup.Get());
    if (auto* image = m_purchaseButtonImage.Get()) m_purchaseButtonOriginalColour = image->color;
}

void SweetChoiceUI::OnDestroy() {
    if (auto* button = m_purchaseButton.Get()) button->onClick.RemoveListener(m_pressListener);
}

// The sweet is copied, so the caller's data need not outlive this call. The net worth verdict is
// stored as given and changes only with the next call.
void SweetChoiceUI::SetupData(ContractPopup* contract_popup, const SweetData& sweetData,
                              bool met_factory_requirements) {
    m_SweetData = sweetData;
    m_ContractPopup = contract_popup;
    m_metFactoryRequirements = met_factory_requirements;
    if (auto* title = m_title.Get()) title->text = Orlu::Utils::TranslationOrKey(sweetData.m_locTitle);
    if (auto* description = m_description.Get())
        description->text = Orlu::Utils::TranslationOrKey(sweetData.m_locDesc);
    if (auto* picture = m_picture.Get()) SweetPicture::Show(*picture, sweetData, m_uiHueShiftMaterial.get());
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    // The cost of a sweet does not change while it is shown, so its text is made once here instead
    // of on each update.
    m_scCostString = wallet ? wallet->ConvertCurrencyToStringShortID(sweetData.m_scCost) : "";
    SetStat(m_ropGroup.Get(), m_ropText.Get(), sweetData.m_ropIncrease,
            GameCalculations::CalculateFactoryROP(1));
    SetStat(m_svGroup.Get(), m_svText.Get(), sweetData.m_svIncrease,
            GameCalculations::CalculateCombinedSweetValue());
}

// The increase as a share of today's value, so the player sees how much the sweet moves the factory.
void SweetChoiceUI::SetStat(eng::Object* group, eng::ui::Text* text, double increase, double base) {
    // A sweet that does not raise this value hides the whole group, and its old text is left
    // alone.
    if (group) group->SetActive(increase > 0);
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    if (!text || !wallet || increase <= 0) return;
    // An increase of 5 on a base of 20 shows 25%. A base of 0 has no meaningful share, so it shows
    // 0% instead of dividing by zero.
    const double percent = base > 0 ? increase / base * 100 : 0;
    text->text = fmt::format("{}%", wallet->ConvertPercentToStringShortID(percent));
}

bool SweetChoiceUI::CanAfford() const {
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    // No wallet counts as not affordable.
    return wallet && wallet->GetCurrentStandardCurrencyAmount() >= m_SweetData.m_scCost;
}

void SweetChoiceUI::Update() {
    const bool affordable = CanAfford();
    const bool ok = affordable && m_metFactoryRequirements;
    // White means the sweet can be bought, black that the money is there but the net worth is too
    // low, and red that the money is missing, whatever the net worth.
    const char* colour = ok ? "<color=white>" : affordable ? "<color=black>" : "<color=red>";
    if (auto* price = m_priceText.Get()) price->text = fmt::format("<sprite=1> {}{}", colour, m_scCostString);
    if (auto* button = m_purchaseButton.Get()) button->interactable = ok;
    if (auto* image = m_purchaseButtonImage.Get())
        image->color = ok ? m_purchaseButtonOriginalColour : kWhite;
    if (auto* glow = m_glow.Get()) {
        glow->gameObject().SetActive(ok);
        // The absolute sine swings the alpha between 0 and 1 without going negative, which makes
        // the glow pulse with game time.
        glow->color.a = static_cast<float>(std::fabs(std::sin(eng::Runtime::Get().GameTime())));
    }
}

void SweetChoiceUI::OnPurchasePressed() {
    // Checked again although the button is disabled when a purchase is not possible, since the
    // balance may have dropped after the last update.
    if (!CanAfford() || !m_metFactoryRequirements || !m_ContractPopup) {
        eng::Log::Error("OnPurchasePressed SweetChoiceUI Without Enough Money!");
        return;
    }
    m_ContractPopup->SweetPurchasePressed(m_SweetData);
}

}  // namespace Caramora
