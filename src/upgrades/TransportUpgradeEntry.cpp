#include "src/upgrades/TransportUpgradeEntry.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/audio/AudioManager.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/data/JsonLocalisation.h"
#include "src/economy/CurrencyManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/upgrades/HireTransportAction.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

// Callers pass the result of a handle's Get() straight in, so a null label is skipped here instead
// of at each call.
void SetText(eng::ui::Text* label, const std::string& text) {
    if (label) label->text = text;
}

void SetColour(eng::ui::Graphic* graphic, eng::Color colour) {
    if (graphic) graphic->color = colour;
}

}  // namespace

// Must run before InitEntry. UpdateUpgradeState overwrites the hire label with the filled text, so
// the placeholder survives only in m_hireTemplate, and the button's own colour only in
// m_originalColour.
void TransportUpgradeEntry::Awake() {
    if (auto* image = m_purchaseButtonImage.Get()) m_originalColour = image->color;
    if (auto* hire = m_hireText.Get()) m_hireTemplate = hire->text;
}

// The panel also depends on depots and the contract, for which this row registers no listener, so
// it is checked again whenever the row is shown.
void TransportUpgradeEntry::OnEnable() {
    if (!m_Initialised) return;
    UpdateCachedUpgradeLevels();
    UpdateUpgradeEligibility();
}

void TransportUpgradeEntry::Update() {
    if (!m_Initialised) return;
    // Comes first because the price comparison and AtMaximum below read the cached level and
    // index.
    UpdateCachedUpgradeLevels();
    UpdateUpgradeAvailablitity();
    UpdateExpiryText();
}

void TransportUpgradeEntry::OnDestroy() {
    if (auto* button = m_purchaseButton.Get()) button->onClick.RemoveListener(m_pressListener);
    // Set only at the end of InitEntry, so a row whose set was refused has nothing to unregister.
    if (m_listening)
        EventManager::Instance().UnregisterListener(
            EventNames::m_TransportUpgradeStatusChanged,
            EventCallback(this, &TransportUpgradeEntry::UpdateUpgradeState));
}

// Keeps a pointer to `upgradeData`, which must therefore outlive the row. Call it once per row:
// each call adds a press handler, and only the latest handler's id is kept for removal.
void TransportUpgradeEntry::InitEntry(const CaramoraUpgradesSet& upgradeData) {
    // Without a level, the target index would come out as 0 - 1 = -1 and be used to look up costs
    // and titles.
    if (upgradeData.GetOfferableLevels() < 1) {
        eng::Log::Error("Transport upgrade " + upgradeData.GetUniqueIdentifier() + " has no levels");
        return;
    }
    m_UpgradeData = &upgradeData;
    m_UID = upgradeData.GetUniqueIdentifier();
    // Has to be set before the two updates below, which return at once on a row that is not
    // initialised.
    m_Initialised = true;
    HideUnavailable();
    UpdateUpgradeState();
    UpdateUpgradeAvailablitity();
    if (auto* button = m_purchaseButton.Get())
        m_pressListener = button->onClick.AddListener([this] { PurchaseButtonPressed(); });
    EventManager::Instance().RegisterListener(
        EventNames::m_TransportUpgradeStatusChanged,
        EventCallback(this, &TransportUpgradeEntry::UpdateUpgradeState));
    m_listening = true;
}

bool TransportUpgradeEntry::AtMaximum() const {
    return m_UpgradeData && m_CurrentlyOwnedLevel >= m_UpgradeData->GetOfferableLevels();
}

// Clamps the owned count to the levels on offer and derives the zero-based index of the level to
// show. With 5 levels, owning 2 gives index 2, the third level; owning 5 or more gives level 5 and
// index 4, so the index stays valid when nothing is left to hire.
void TransportUpgradeEntry::UpdateCachedUpgradeLevels() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    if (!m_UpgradeData || !profile) return;
    const int maximum = m_UpgradeData->GetOfferableLevels();
    m_CurrentlyOwnedLevel = std::min(profile->GetLevelsOwnedOfTransportSlotUpgrade(m_UID), maximum);
    m_tgtUpgradeIndex = m_CurrentlyOwnedLevel >= maximum ? maximum - 1 : m_CurrentlyOwnedLevel;
}

// Decides whether the panel covers the row. The first reason that applies wins: maximum reached,
// depot missing, contract too low. It reads the cached level, so UpdateCachedUpgradeLevels should
// run before it.
void TransportUpgradeEntry::UpdateUpgradeEligibility() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    if (!m_Initialised || !profile) return;
    if (AtMaximum()) {
        ShowUnavailable("FULLSCREEN_MENU/TRANSPORT/MAX_LEVEL_REACHED");
        return;
    }
    HideUnavailable();
    const std::string depotKey = MissingDepotKey();
    if (!depotKey.empty()) {
        ShowUnavailable(depotKey);
        return;
    }
    const int tier = m_UpgradeData->GetTierForLevel(m_tgtUpgradeIndex);
    // Tiers count from 1 and contract indices from 0: tier 3 needs index 2, so a player at index 1
    // sees the panel naming contract 3.
    if (profile->GetContractIndex() < tier - 1)
        ShowUnavailable("FULLSCREEN_MENU/CONTRACT_REQUIRED", fmt::format("{}", tier));
}

// Only whether a level of the depot is owned counts, not which level the catalogue names.
std::string TransportUpgradeEntry::MissingDepotKey() const {
    // The owned level equals the target index here, because the caller has already ruled out the
    // maximum. The caller has also checked the profile, which is used below without a test.
    const auto& required = m_UpgradeData->GetRequiredUpgradeForLevel(m_CurrentlyOwnedLevel);
    if (!required) return {};
    const ProfileManager* profile = GlobalController::ProfileManager();
    if (profile->GetLevelsOwnedOfTransportDepoUpgrade(required->m_uid) > 0) return {};
    if (required->m_uid == "UID_RAIL") return "FULLSCREEN_MENU/TRANSPORT/MISSING_REQUIRED_UPGRADE_RAIL";
    if (required->m_uid == "UID_DOCK") return "FULLSCREEN_MENU/TRANSPORT/MISSING_REQUIRED_UPGRADE_DOCK";
    return "FULLSCREEN_MENU/TRANSPORT/MISSING_REQUIRED_UPGRADE";
}

void TransportUpgradeEntry::ShowUnavailable(const std::string& key, const std::string& contractIndex) {
    if (auto* panel = m_unavailablePanel.Get()) panel->SetActive(true);
    std::string text = Orlu::Utils::TranslationOrKey(key);
    // Reasons that name no contract leave the argument empty, and their text is shown unfilled.
    if (!contractIndex.empty())
        text = JsonLocalisation::FillParameters(text, {{"CONTRACT_INDEX", contractIndex}});
    SetText(m_unavailableText.Get(), text);
}

void TransportUpgradeEntry::HideUnavailable() {
    if (auto* panel = m_unavailablePanel.Get()) panel->SetActive(false);
}

void TransportUpgradeEntry::UpdateUpgradeState(const Orlu::Events::EventArg&) {
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    if (!m_Initialised || !wallet) return;
    UpdateCachedUpgradeLevels();
    UpdateUpgradeEligibility();
    SetText(m_title.Get(),
            Orlu::Utils::TranslationOrKey(m_UpgradeData->GetLocIdTitleForLevel(m_tgtUpgradeIndex)));
    SetText(m_exportText.Get(),
            "+ " + wallet->ConvertCurrencyToStringWithGFormat(
                       m_UpgradeData->GetDeltaValueForSingularUpgrade(m_tgtUpgradeIndex)));
    const double cost = HireTransportAction(*m_UpgradeData).Cost();
    SetText(m_priceText.Get(),
            cost > 0 ? "<sprite=1> " + wallet->ConvertCurrencyToStringShortID(cost) : std::string("Free"));
    UpdateOwnedText();
    SetText(m_hireText.Get(),
            JsonLocalisation::FillParameters(m_hireTemplate, {{"HIRE_DAYS", std::to_string(cHireDays)}}));
    UpdateExpiryText();
    UpdateIcon();
}

void TransportUpgradeEntry::UpdateIcon() {
    const std::string& path = m_UpgradeData->GetIconPathForLevel(m_tgtUpgradeIndex);
    // The sprite is assigned only when the path changes, so repeated repaints of one level leave
    // the image alone.
    if (path == m_LastIconPathRetrieved) return;
    m_LastIconPathRetrieved = path;
    if (auto* icon = m_icon.Get()) icon->sprite = path;
}

// Shows the profile's own count, not the cached level, so a count above the levels on offer is
// shown unclamped.
void TransportUpgradeEntry::UpdateOwnedText(const Orlu::Events::EventArg&) {
    const ProfileManager* profile = GlobalController::ProfileManager();
    if (!profile) return;
    SetText(m_rentedText.Get(),
            fmt::format("Rented: {}", profile->GetLevelsOwnedOfTransportSlotUpgrade(m_UID)));
}

void TransportUpgradeEntry::UpdateUpgradeAvailablitity() {
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    if (!m_Initialised || !wallet) return;
    const bool affordable =
        HireTransportAction(*m_UpgradeData).Cost() <= wallet->GetCurrentStandardCurrencyAmount();
    SetColour(m_priceText.Get(), affordable ? kWhite : kRed);
    SetColour(m_purchaseButtonImage.Get(), affordable ? m_originalColour : kWhite);
    // A kind with every level on hire cannot be hired again, whatever the balance.
    if (auto* button = m_purchaseButton.Get()) button->interactable = affordable && !AtMaximum();
    SetColour(m_hireText.Get(), affordable ? kWhite : kBlack);
}

// Each unit is cut down to what the next larger one leaves over: 93784 seconds read "1d 2h 3m 4s".
// Negative input is raised to zero first.
std::string TransportUpgradeEntry::FormatRemaining(long long seconds) {
    seconds = std::max(seconds, 0LL);
    return fmt::format("{}d {}h {}m {}s", seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60,
                       seconds % 60);
}

void TransportUpgradeEntry::UpdateExpiryText() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    if (!profile) return;
    const eng::DateTime now = eng::Runtime::Get().GetClock().UtcNow();
    long long soonest = std::numeric_limits<long long>::max();
    // Tells "no hire of this kind" apart from a real time; without it the starting maximum would
    // be formatted as a duration.
    bool any = false;
    for (const SerializedTransportData& hire : profile->GetTransportHires()) {
        if (hire.upgradeUID != m_UID) continue;
        any = true;
        soonest = std::min(soonest, static_cast<long long>(hire.expiryTime.SecondsSince(now)));
    }
    SetText(m_expiryText.Get(), any ? FormatRemaining(soonest) : " - ");
}

// Repaints whether or not the hire went through, without relying on the status event.
void TransportUpgradeEntry::PurchaseButtonPressed() {
    PurchaseUpgrade();
    UpdateUpgradeState();
}

bool TransportUpgradeEntry::PurchaseUpgrade() {
    if (!m_Initialised) return false;
    UpdateCachedUpgradeLevels();
    // The action gets just the catalogue set and gives the verdict; a refusal is logged with its
    // reason and returned as false.
    const ActionCheck hired = HireTransportAction(*m_UpgradeData).Run();
    if (!hired) eng::Log::Warning(hired.reason + "; nothing was hired");
    return hired.allowed;
}

}  // namespace Caramora
