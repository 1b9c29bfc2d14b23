#include "src/upgrades/BuildingUpgradeEntry.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/audio/AudioManager.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/GameCalculations.h"
#include "src/economy/NumberFormat.h"
#include "src/economy/ProductionModel.h"
#include "src/persistence/PreferencesManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/persistence/StatsManager.h"
#include "src/ui/MenuManager.h"
#include "src/upgrades/BuyQuoteAction.h"
#include "src/upgrades/UpgradeQuoteController.h"

namespace Caramora {
namespace {

using Modifier = CRDataTypes::eModifierTypes;
using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

void Show(eng::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Show(eng::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

void SetColour(eng::ui::Graphic* graphic, eng::Color colour) {
    if (graphic) graphic->color = colour;
}

// The gain of a quote is shown against what the factory has today: the combined sweet value for a
// sweet-value quote, the production at power 1 for a production quote.
double ModifierBase(Modifier type) {
    // Any other modifier type gives 0, which LoadQuotesFromProfile takes to mean that there is
    // nothing to compare with.
    if (type == Modifier::SWEET_VALUE) return GameCalculations::CalculateCombinedSweetValue();
    if (type == Modifier::RATE_OF_PRODUCTION) return GameCalculations::CalculateFactoryROP(1);
    return 0;
}

}  // namespace

// Also false while the row has no upgrade data, so callers may ask before or after a failed
// InitEntry.
bool BuildingUpgradeEntry::AtMaximum() const {
    return m_UpgradeData && m_CurrentlyOwnedLevel >= m_UpgradeData->GetOfferableLevels();
}

// Keeps a pointer to the set, not a copy, so the set must outlive the row. The order counts: the
// level lookup needs m_UID, the quote loading needs m_Initialised and the cached index, and the
// price buttons need the prices that the loading puts into the quotes.
void BuildingUpgradeEntry::InitEntry(const CaramoraUpgradesSet& upgradeData) {
    m_UpgradeData = &upgradeData;
    if (m_UpgradeData->GetOfferableLevels() < 1) {
        eng::Log::Error("Factory upgrade " + upgradeData.GetUniqueIdentifier() + " has no levels");
        // With m_Initialised still false and no data kept, the row stays inert: Update returns at
        // once and no listener is registered.
        m_UpgradeData = nullptr;
        return;
    }
    m_UID = upgradeData.GetUniqueIdentifier();
    m_Initialised = true;
    Show(m_unavailablePanel.Get(), false);
    // Takes the lock's present answer as the starting point, so that WatchFtueLock reacts to later
    // changes only.
    m_ftueLockStatus = IsFtueLocking();
    const std::array<void (BuildingUpgradeEntry::*)(), UpgradeQuoteController::kQuotesPerSet> presses{
        &BuildingUpgradeEntry::Quote1PurchaseButtonPressed,
        &BuildingUpgradeEntry::Quote2PurchaseButtonPressed,
        &BuildingUpgradeEntry::Quote3PurchaseButtonPressed};
    for (std::size_t i = 0; i < m_QuoteList.size(); ++i)
        if (QuoteEntry* quote = m_QuoteList[i].Get())
            quote->AddButtonListener([this, press = presses[i]] { (this->*press)(); });
    UpdateCachedUpgradeLevels();
    LoadQuotesFromProfile();
    UpdateQuotePriceButton();
    auto& bus = EventManager::Instance();
    bus.RegisterListener(EventNames::m_BuildingUpgradeFinished,
                         EventCallback(this, &BuildingUpgradeEntry::UpgradeTimerFinished));
    bus.RegisterListener(EventNames::m_UpgradeQuotesRefreshed,
                         EventCallback(this, &BuildingUpgradeEntry::QuotesRefreshed));
    // Tells OnDestroy that there are registrations to undo; a row whose setup failed never gets
    // here.
    m_listening = true;
}

// The button listeners go in either case, the event listeners only if InitEntry registered them.
// The callbacks are built from the same object and method pairs as at registration.
void BuildingUpgradeEntry::OnDestroy() {
    for (auto& quote : m_QuoteList)
        if (QuoteEntry* q = quote.Get()) q->Destroy();
    if (!m_listening) return;
    auto& bus = EventManager::Instance();
    bus.UnregisterListener(EventNames::m_BuildingUpgradeFinished,
                           EventCallback(this, &BuildingUpgradeEntry::UpgradeTimerFinished));
    bus.UnregisterListener(EventNames::m_UpgradeQuotesRefreshed,
                           EventCallback(this, &BuildingUpgradeEntry::QuotesRefreshed));
}

void BuildingUpgradeEntry::Update() {
    if (!m_Initialised) return;
    WatchFtueLock();
    // The countdown runs before the price buttons are set, so in the frame where it ends the
    // buttons already follow the balance again.
    if (m_BuildTimerActivate) TickBuildTimer();
    UpdateQuotePriceButton();
}

bool BuildingUpgradeEntry::IsFtueLocking() const {
    if (!m_ftueLockControl) return false;
    const MenuManager* menus = GlobalController::MenuManager();
    // With no menu manager the tutorial counts as over, so a missing manager cannot leave the row
    // locked.
    const bool tutorialOver = !menus || menus->TutorialFinished();
    return !tutorialOver && m_ftueLockControl();
}

// Redoes the eligibility only when the answer flips, which spares the row a full restyling every
// frame.
void BuildingUpgradeEntry::WatchFtueLock() {
    const bool locked = IsFtueLocking();
    if (locked == m_ftueLockStatus) return;
    m_ftueLockStatus = locked;
    UpdateQuoteEligibility();
}

void BuildingUpgradeEntry::UpdateCachedUpgradeLevels() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    if (!m_UpgradeData || !profile) return;
    m_CurrentlyOwnedLevel = profile->GetLevelsOwnedOfFactoryUpgrade(m_UID);
    const int maximum = m_UpgradeData->GetOfferableLevels();
    // The index names the level on sale and stays inside the catalogue. With 5 levels, owning 0
    // gives index 0 and owning 4 gives index 4; owning 5 gives 4 again, so title, icon and tier
    // lookups still have a valid level.
    m_UpgradeIndex = m_CurrentlyOwnedLevel >= maximum ? maximum - 1 : m_CurrentlyOwnedLevel;
}

void BuildingUpgradeEntry::LoadQuotesFromProfile() {
    ProfileManager* profile = GlobalController::ProfileManager();
    if (!m_Initialised || !profile) return;
    const UpgradeQuoteController::GeneratedUpgrade* set = &UpgradeQuoteController(profile->State(), [] {
                                                               const MenuManager* menus =
                                                                   GlobalController::MenuManager();
                                                               return menus && !menus->TutorialFinished();
                                                           }).OfferFor(*m_UpgradeData, m_UpgradeIndex);
    const PreferencesManager* preferences = PreferencesManager::Current();
    const bool showPayback = preferences && preferences->ShowPaybackTime();
    const ProductionInputs inputs = ProductionInputs::Gather();
    for (std::size_t i = 0; i < m_QuoteList.size(); ++i) {
        QuoteEntry* display = m_QuoteList[i].Get();
        if (!display) continue;
        const auto& quote = set->m_GeneratedQuotes[i];
        display->SetPayback(ProductionModel::PaybackSeconds(inputs, quote.modifierType,
                                                            quote.modifiedDeltaValue, quote.price),
                            showPayback);
        display->SetGeneratedPrice(quote.price);
        display->SetBackgroundImage(quote.quoteRarity);
        // Without a base to compare with (no production yet, or a type without one) the gain reads 0.
        const double base = ModifierBase(quote.modifierType);
        display->SetModifierText(base > 0 ? quote.modifiedDeltaValue / base : 0);
    }
    RefreshUIState();
}

void BuildingUpgradeEntry::RefreshUIState() {
    if (!m_Initialised) return;
    UpdateCachedUpgradeLevels();
    if (auto* title = m_title.Get())
        title->text = Orlu::Utils::GetTranslation(m_UpgradeData->GetLocIdTitleForLevel(m_UpgradeIndex))
                          .value_or(m_UpgradeData->GetLocIdTitleForLevel(m_UpgradeIndex));
    // The level the line stands at, the same number its quests count ("to level 2" is met at LV 2).
    if (auto* level = m_levelText.Get()) level->text = fmt::format("LV {}", m_CurrentlyOwnedLevel);
    UpdateIcon();
    UpdateQuoteEligibility();
}

void BuildingUpgradeEntry::UpdateIcon() {
    const std::string& path = m_UpgradeData->GetIconPathForLevel(m_UpgradeIndex);
    // The sprite is assigned only when the path changes, since refreshes often find the same icon.
    if (path == m_LastIconPathRetrieved) return;
    m_LastIconPathRetrieved = path;
    if (auto* icon = m_buildingIcon.Get()) icon->sprite = path;
}

void BuildingUpgradeEntry::UpdateQuoteEligibility() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    if (!m_Initialised || !profile) return;
    // The tutorial lock wins over the contract. The tier is passed as 0 because
    // SetQuotePurchasable writes it only when the contract is what locks the row.
    if (IsFtueLocking()) return SetQuotePurchasable(false, true, 0);
    // Contracts count from 0, tiers from 1.
    const int reqTier = m_UpgradeData->GetTierForLevel(m_UpgradeIndex);
    // A level of tier 3 opens at contract index 2, the third contract.
    SetQuotePurchasable(profile->GetContractIndex() >= reqTier - 1, false, reqTier);
}

// Restyles the whole row for one of three states: open, locked by the contract, or locked by the
// tutorial. It also stores m_Purchasable, which UpdateQuotePriceButton and the press handler read
// later. The build countdown and the balance are not looked at here; the next
// UpdateQuotePriceButton applies them.
void BuildingUpgradeEntry::SetQuotePurchasable(bool isPurchasable, bool isFtueLocking, int reqTier) {
    m_Purchasable = isPurchasable;
    for (auto& quote : m_QuoteList)
        if (QuoteEntry* q = quote.Get()) q->SetAvailable(isPurchasable);
    SetColour(m_title.Get(), isPurchasable ? kBlack : kWhite);
    Show(m_levelText.Get(), isPurchasable);
    Show(m_levelBackground.Get(), isPurchasable);
    const bool showGainIcon = isPurchasable && !isFtueLocking;
    const bool sweetValue = m_UpgradeData->GetModifierType() == Modifier::SWEET_VALUE;
    Show(m_svIcon.Get(), showGainIcon && sweetValue);
    // Every type other than sweet value gets the production icon.
    Show(m_ropIcon.Get(), showGainIcon && !sweetValue);
    if (!isPurchasable && !isFtueLocking)
        if (auto* contract = m_contractText.Get()) contract->text = std::to_string(reqTier);
    // A level never bought shows as a silhouette.
    SetColour(m_buildingIcon.Get(), isPurchasable && m_CurrentlyOwnedLevel >= 1 ? kWhite : kBlack);
    const eng::Color background = isPurchasable ? m_DefaultBackground : m_LockedBlackBackground;
    SetColour(m_background.Get(), background);
    SetColour(m_titleBackground.Get(), background);
    SetPurchaseButtonState(isPurchasable && !AtMaximum());
    ShowPanels(isPurchasable, isFtueLocking);
}

// At the maximum the unavailable panel carries the maximum-level text, and the contract parts stay
// hidden. Below it the panel appears only for a locked row, and the ribbon only when the contract
// is the reason.
void BuildingUpgradeEntry::ShowPanels(bool isPurchasable, bool isFtueLocking) {
    const bool atMaximum = AtMaximum();
    Show(m_unavailablePanel.Get(), atMaximum || !isPurchasable);
    Show(m_contractText.Get(), !atMaximum && !isPurchasable);
    Show(m_contractRibbon.Get(), !atMaximum && !isPurchasable && !isFtueLocking);
    Show(m_maxLevelText.Get(), atMaximum);
}

void BuildingUpgradeEntry::SetPurchaseButtonState(bool active) {
    for (auto& quote : m_QuoteList)
        if (QuoteEntry* q = quote.Get()) q->SetPurchaseButtonInteractable(active);
}

// Runs every frame, so prices follow the balance without an event. Its interactable value replaces
// whatever SetPurchaseButtonState set earlier: a button works only if the price is affordable, the
// row is open, no build is running and a level is left.
void BuildingUpgradeEntry::UpdateQuotePriceButton() {
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    if (!m_Initialised || !wallet) return;
    const double balance = wallet->GetCurrentStandardCurrencyAmount();
    const bool mayBuy = m_Purchasable && !m_BuildTimerActivate && !AtMaximum();
    for (auto& quote : m_QuoteList) {
        QuoteEntry* q = quote.Get();
        if (!q) continue;
        const bool affordable = balance >= q->GeneratedPrice();
        // A locked row shows the disabled colour whatever the balance; white is for an open row
        // whose price is out of reach.
        q->SetPriceButtonColor(!m_Purchasable ? m_buttonColourDisabled
                               : affordable   ? m_buttonColourEnabled
                                              : kWhite);
        q->SetPriceTextColour(affordable ? kWhite : kRed);
        q->SetPurchaseButtonInteractable(affordable && mayBuy);
    }
}

void BuildingUpgradeEntry::Quote1PurchaseButtonPressed() {
    QuotePurchasedPressed(0);
}

void BuildingUpgradeEntry::Quote2PurchaseButtonPressed() {
    QuotePurchasedPressed(1);
}

void BuildingUpgradeEntry::Quote3PurchaseButtonPressed() {
    QuotePurchasedPressed(2);
}

void BuildingUpgradeEntry::QuotePurchasedPressed(int indexPurchased) {
    // Nothing below happens unless the purchase went through, so a refused press starts no
    // countdown and plays no pulse.
    if (!m_Initialised || !m_Purchasable || !BuyQuoteAction(*m_UpgradeData, indexPurchased).Run()) return;
    // Brings the owned level and the index up to date before EnableTimerPanelCheck asks for the
    // tier at that index.
    RefreshUIState();
    EnableTimerPanelCheck();
    if (QuoteEntry* bought = m_QuoteList[static_cast<std::size_t>(indexPurchased)].Get())
        bought->PlayAnimation();
}

void BuildingUpgradeEntry::EnableTimerPanelCheck() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    if (!m_Initialised || !profile) return;
    // By now the index is the level after the one bought: build only what the contract allows next.
    if (profile->GetContractIndex() >= m_UpgradeData->GetTierForLevel(m_UpgradeIndex) - 1) EnableBuildTimer();
}

void BuildingUpgradeEntry::EnableBuildTimer() {
    m_BuildTimerActivate = true;
    // Countdown and duration start equal; the duration then stays fixed as the divisor for the
    // fill.
    m_buildDuration = m_buildCountdown = m_UpgradeData->GetBuildTimeForSingularUpgrade(m_UpgradeIndex);
    m_buildProgress = 0;
    ShowTimer(true);
    SetPurchaseButtonState(false);
}

void BuildingUpgradeEntry::TickBuildTimer() {
    const double dt = eng::Runtime::Get().DeltaTime();
    m_buildCountdown -= dt;
    // Adds each frame's share of the whole: with 4 seconds in all, a frame of 0.5 adds 0.125. A
    // duration of zero counts as full at once, which avoids a division by zero, and the countdown
    // ends on that same tick.
    m_buildProgress += m_buildDuration > 0 ? dt / m_buildDuration : 1;
    if (m_buildCountdown <= 0) return EndBuildTimer();
    ShowTimer(true);
}

void BuildingUpgradeEntry::EndBuildTimer() {
    m_BuildTimerActivate = false;
    // Opens the buttons for a moment only; UpdateQuotePriceButton follows in the same Update and
    // closes those that may not be bought.
    SetPurchaseButtonState(true);
    ShowTimer(false);
}

void BuildingUpgradeEntry::ShowTimer(bool shown) {
    Show(m_timerPanel.Get(), shown);
    // Hiding leaves the fill and text as they were; EnableBuildTimer resets the numbers and shows
    // them afresh.
    if (!shown) return;
    if (auto* fill = m_timerFill.Get()) fill->fillAmount = static_cast<float>(m_buildProgress);
    if (auto* text = m_timerText.Get()) text->text = NumberFormat::Format(m_buildCountdown, "F2");
}

// Despite its name this answers a completed purchase, not the end of the countdown: BuyQuoteAction
// sends the event with the uid of the line bought. Every row hears it, and rows with another uid
// ignore it. The levels are updated first so that the quotes are loaded for the new index.
void BuildingUpgradeEntry::UpgradeTimerFinished(const Orlu::Events::EventArg& evt) {
    if (Orlu::Utils::TextArgument(evt) != m_UID) return;
    UpdateCachedUpgradeLevels();
    LoadQuotesFromProfile();
}

// The event's argument is not read, so every listening row reloads its quotes.
void BuildingUpgradeEntry::QuotesRefreshed(const Orlu::Events::EventArg&) {
    LoadQuotesFromProfile();
}

}  // namespace Caramora
