/*
 * Fills the contract screen once when it opens and then redraws the net worth part on each update.
 * Setup copies the current and next contracts and the company value into members, and the helper
 * methods draw from those copies. A sweet choice reports its press back here, a confirm popup asks
 * the player, and the confirmed purchase runs as a TakeContractAction before the screen hides.
 */
#include "src/contracts/ContractPopup.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/contracts/ContractSystem.h"
#include "src/contracts/SweetChoiceUI.h"
#include "src/contracts/SweetPicture.h"
#include "src/contracts/TakeContractAction.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/data/CRDataTypes.h"
#include "src/data/DataManager.h"
#include "src/data/JsonLocalisation.h"
#include "src/economy/CurrencyManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/ui/GenericPopup.h"

namespace Caramora {
namespace {

// Accepts null, so a scene handle that is not set up is skipped.
void SetShown(eng::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

std::string Short(double value) {
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    return wallet ? wallet->ConvertCurrencyToStringShortID(value) : fmt::format("{}", value);
}

}  // namespace

// The helpers at the end read the members filled above them, so they must stay last. An early
// return leaves m_Initialised as it was, false on a new popup, and Update then draws nothing.
void ContractPopup::Setup() {
    Popup<ContractPopup>::Setup();
    Orlu::Events::EventManager::Instance().SendEvent(EventNames::m_UpdateInGameNotifications,
                                                     CRDataTypes::eIngameNotificationTypes::eContractAfford);
    // Hidden first, so the panel does not stay up from an earlier opening; it is shown again below
    // only on the last contract.
    SetShown(m_allContractsOwnedPanel.Get(), false);
    ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    if (!profile || !data) return;
    m_CurrentContractIndex = profile->GetContractIndex();
    const Contract* current = data->GetCopyContractByIndex(m_CurrentContractIndex);
    if (!current) {
        eng::Log::Error(fmt::format("No contract at index {}", m_CurrentContractIndex));
        return;
    }
    m_CurrentContract = *current;
    // The index counts from 0 and the unlocks from 1: with 5 unlocks, index 4 is the last
    // contract. The current contract then doubles as the next one, so the rest of the screen still
    // has data to draw.
    if (data->GetNumberOfTierUnlocks() == m_CurrentContractIndex + 1) {
        eng::Log::Warning("Accessing Contract Popup but owned all contracts");
        SetShown(m_allContractsOwnedPanel.Get(), true);
        m_NextContract = *current;
    } else {
        m_NextContract = *data->GetCopyContractByIndex(m_CurrentContractIndex + 1);
    }
    // Tiers count from 1, so at index 3 the player is on tier 4 and the next contract is tier 5.
    m_NextContractTier = m_CurrentContractIndex + 2;
    m_CurrentCompanyValue = profile->GetFactoryNetworth();
    m_FactoryRequirementValue = m_NextContract->m_factoryValueRequirement;
    SetCurrentSweetInfo();
    SetFactoryIcon();
    SetSweetChoices();
    m_Initialised = true;
}

// Uses the profile and the data without checking them, so it may run only after Setup has found
// both.
void ContractPopup::SetCurrentSweetInfo() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    if (const SweetData* sweet = data->GetSweetFromUID(profile->CurrentSweetUID())) {
        if (auto* name = m_currentSweetName.Get())
            name->text = Orlu::Utils::TranslationOrKey(sweet->m_locTitle);
        if (auto* picture = m_currentSweetPicture.Get())
            SweetPicture::Show(*picture, *sweet, m_uiHueShiftMaterial.get());
    }
    if (auto* level = m_contractLevelText.Get())
        level->text = fmt::format("Lv: {}", m_CurrentContractIndex + 1);
}

void ContractPopup::SetFactoryIcon() {
    // Both contracts must be filled in before this is called. The factory panel appears only when
    // taking the next contract changes the factory.
    const bool moves = m_NextContract->m_factoryIndex != m_CurrentContract->m_factoryIndex;
    SetShown(m_factoryPanel.Get(), moves);
    if (auto* picture = m_factoryPicture.Get(); picture && moves)
        picture->sprite = m_NextContract->m_factoryIconPath;
}

void ContractPopup::SetSweetChoices() {
    const std::vector<const SweetData*> offer = m_NextContract->CalculateAvailableSweetChoices();
    // Judged once, from the value taken at opening, and handed to each choice. Affordability is
    // different: SweetChoiceUI checks it again on each update.
    const bool met = m_CurrentCompanyValue >= m_FactoryRequirementValue;
    // Only offers of one or two sweets have a layout; with another number both panels stay as they
    // are.
    if (offer.size() == 2) {
        SetShown(m_singleChoicePanel.Get(), false);
        SetShown(m_doubleChoicePanel.Get(), true);
        if (auto* first = m_firstChoice.Get()) first->SetupData(this, *offer[0], met);
        if (auto* second = m_secondChoice.Get()) second->SetupData(this, *offer[1], met);
    } else if (offer.size() == 1) {
        SetShown(m_singleChoicePanel.Get(), true);
        SetShown(m_doubleChoicePanel.Get(), false);
        if (auto* single = m_singleChoice.Get()) single->SetupData(this, *offer[0], met);
    }
}

void ContractPopup::Update() {
    if (m_Initialised) UpdateDynamicElements();
}

// The values are those taken when the popup opened: income earned meanwhile does not move the bar.
void ContractPopup::UpdateDynamicElements() {
    const bool short_of = m_CurrentCompanyValue < m_FactoryRequirementValue;
    if (auto* bar = m_progressBar.Get()) {
        // A net worth of 750 against 1000 fills 0.75 of the bar. A requirement of 0 counts as met,
        // which also avoids dividing by zero, and the clamp holds 1500 of 1000 at a full bar.
        const float ratio = m_FactoryRequirementValue > 0 ? static_cast<float>(m_CurrentCompanyValue) /
                                                                static_cast<float>(m_FactoryRequirementValue)
                                                          : 1.0f;
        bar->fillAmount = std::clamp(ratio, 0.0f, 1.0f);
    }
    if (auto* text = m_netWorthText.Get())
        text->text = short_of ? fmt::format("Net Worth <sprite=1> : <color=red>{}<color=black> / {}",
                                            Short(m_CurrentCompanyValue), Short(m_FactoryRequirementValue))
                              : fmt::format("Net Worth <sprite=1> : {} / {}", Short(m_CurrentCompanyValue),
                                            Short(m_FactoryRequirementValue));
    SetShown(m_choicesCover.Get(), short_of);
}

// Only asks the question; nothing is bought until the confirm callback runs. The body text names
// the sweet and its shortened cost.
void ContractPopup::SweetPurchasePressed(const SweetData& sweetData) {
    const std::string body =
        JsonLocalisation::FillParameters(Orlu::Utils::TranslationOrKey("POPUPS/SWEET_PATH_CONFIRM_DESC"),
                                         {{"VALUE", Orlu::Utils::TranslationOrKey(sweetData.m_locTitle)},
                                          {"VALUE2", "<sprite=1> " + Short(sweetData.m_scCost)}});
    GenericPopup* confirm =
        GenericPopup::Show(PopupArgs(Orlu::Utils::TranslationOrKey("POPUPS/SWEET_PATH_CONFIRM_TITLE"), body,
                                     Orlu::Utils::TranslationOrKey("POPUPS/SWEET_PATH_CONFIRM_OK"),
                                     Orlu::Utils::TranslationOrKey("POPUPS/SWEET_PATH_CONFIRM_REJECT")));
    if (!confirm) return;
    // The answer may come after this screen is gone. The handle then gives null and the callback
    // does nothing, where a plain pointer would dangle.
    eng::Handle<ContractPopup> self(this);
    // The sweet is captured by value, because the reference belongs to the caller and need not
    // last until the player answers.
    confirm->OnConfirmCallback = [self, sweetData] {
        if (ContractPopup* popup = self.Get()) popup->SweetPurchaseConfirmed(sweetData);
    };
}

// Only the uid is passed on, and the action decides whether the contract can be taken. A refusal
// is logged with its reason, and the screen closes either way.
void ContractPopup::SweetPurchaseConfirmed(const SweetData& sweetData) {
    if (!m_CurrentContract) return;
    const ActionCheck taken = TakeContractAction(sweetData.m_uid).Run();
    if (!taken) eng::Log::Warning(taken.reason);
    Hide();
}

}  // namespace Caramora
