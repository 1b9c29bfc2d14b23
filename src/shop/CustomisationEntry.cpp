/*
 * Drives one theme row by polling: once a Setup call has given it a type, Update repaints it from
 * ownership, balance, login and profile, so no event has to refresh it. A press applies an owned
 * or default theme at once, or opens a confirmation that leads to ConfirmPurchase. The outcome of
 * a purchase arrives through the handler's callbacks, and m_purchasingContent marks the row as
 * waiting until then. Those callbacks are shared between rows, so the flag is what tells the
 * buying row from its neighbours.
 */
#include "src/shop/CustomisationEntry.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/data/JsonLocalisation.h"
#include "src/online/BaaSManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/shop/ApplyThemeAction.h"
#include "src/shop/BuyThemeAction.h"
#include "src/shop/IAPManager.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/LoadingIndicatorPopup.h"

namespace Caramora {
namespace {

using Handler = Orlu::PlayFabPurchaseHandler;

bool LoggedIn() {
    const BaaSManager* backend = GlobalController::BaaSManager();
    return backend && backend->IsClientLoggedIn();
}

void SetText(eng::ui::Text* label, const std::string& text, eng::Color colour) {
    if (!label) return;
    label->text = text;
    label->color = colour;
}

}  // namespace

void CustomisationEntry::Awake() {
    // Saved before Update can tint the picture: ShowForSale overwrites the colour, and both views
    // need the template's own colour back.
    if (auto* picture = m_pricePicture.Get()) m_originalPriceColour = picture->color;
    if (auto* button = m_button.Get()) {
        m_pressListener = button->onClick.AddListener([this] { OnButtonPressed(); });
        // The button stays off until Update has seen a type and judged the offer, so a row that is
        // never set up can't be pressed.
        button->interactable = false;
    }
    Handler::OnUserInventoryUpdatedCallback().Add({this, &CustomisationEntry::UserInventoryUpdated});
    Handler::OnPurchaseFailedCallback().Add({this, &CustomisationEntry::PurchaseFailedCallback});
}

void CustomisationEntry::OnDestroy() {
    if (auto* button = m_button.Get()) button->onClick.RemoveListener(m_pressListener);
    // The callbacks belong to the handler class and not to this row. The pairs added in Awake must
    // be removed here, or a later purchase would call into a destroyed row.
    Handler::OnUserInventoryUpdatedCallback().Remove({this, &CustomisationEntry::UserInventoryUpdated});
    Handler::OnPurchaseFailedCallback().Remove({this, &CustomisationEntry::PurchaseFailedCallback});
}

void CustomisationEntry::SetupAsIslandTheme(const TerrainThemeData& theme) {
    m_type = ThemeData::Type::TERRAIN_THEME;
    InternalSetup(theme.m_uid, theme.m_iconPath, theme.m_locTitleId, theme.m_contractLv, theme.m_efficiencyRank);
}

void CustomisationEntry::SetupAsScientistTheme(const ScientistThemeData& theme) {
    m_type = ThemeData::Type::SCIENTIST_THEME;
    InternalSetup(theme.m_uid, theme.m_iconPath, theme.m_locTitleId, theme.m_contractLv, theme.m_efficiencyRank);
}

void CustomisationEntry::InternalSetup(const std::string& iap_uid, const std::string& icon_path,
                                       const std::string& loc_title_id, int contract_lv_req,
                                       int efficiency_lv_req) {
    if (auto* title = m_title.Get()) title->text = Orlu::Utils::TranslationOrKey(loc_title_id);
    if (auto* picture = m_picture.Get()) picture->sprite = icon_path;
    const IAPManager* shop = GlobalController::IAPManager();
    // A negative price is raised to 0 before the cast; otherwise -1 would turn into 4294967295
    // with a 32-bit unsigned. Without a shop the cost is 0 as well.
    m_cost = shop ? static_cast<unsigned>(std::max(0, shop->GetHardCurrencyPurchasePrice(iap_uid))) : 0;
    m_iapUid = iap_uid;
    m_locTitleId = loc_title_id;
    m_contractLvReq = contract_lv_req;
    m_efficiencyLvReq = efficiency_lv_req;
    if (auto* text = m_contractReqText.Get()) text->text = fmt::format("Contract Lv: {}", contract_lv_req);
    // A negative requirement means there is none and hides its line: -1 hides it, while 0 still
    // shows "Contract Lv: 0". The efficiency line below follows the same rule.
    if (auto* object = m_contractReqObject.Get()) object->SetActive(contract_lv_req >= 0);
    if (auto* text = m_efficiencyReqText.Get()) text->text = fmt::format("Efficiency Rank: {}", efficiency_lv_req);
    if (auto* object = m_efficiencyReqObject.Get()) object->SetActive(efficiency_lv_req >= 0);
}

ThemeOffer CustomisationEntry::Offer() const {
    return {m_type, m_iapUid, m_cost, m_contractLvReq, m_efficiencyLvReq};
}

bool CustomisationEntry::MeetsHardCurrencyRequirement() const {
    return ThemeOffer::MeetsHardCurrency(Handler::HardCurrencyAmount(), m_cost);
}

// Without a profile the player counts as level 0 here and as rank -1 in the next method, so the
// row can still be drawn. BuyThemeAction refuses outright in that case.
bool CustomisationEntry::MeetsContractLvRequirement() const {
    const ProfileManager* profile = GlobalController::ProfileManager();
    return ThemeOffer::MeetsContractLv(profile ? profile->GetContractLevel() : 0, m_contractLvReq);
}

bool CustomisationEntry::MeetsEfficiencyRankRequirement() const {
    const ProfileManager* profile = GlobalController::ProfileManager();
    return ThemeOffer::MeetsEfficiencyRank(profile ? profile->State().highestEfficiencyRankReached : -1, m_efficiencyLvReq);
}

std::string CustomisationEntry::GetCurrentUidActive() const {
    const ProfileManager* profile = GlobalController::ProfileManager();
    switch (m_type) {
        case ThemeData::Type::TERRAIN_THEME: return profile ? profile->State().themeCurrent : "";
        case ThemeData::Type::SCIENTIST_THEME: return profile ? profile->State().scientistThemeCurrent : "";
        case ThemeData::Type::Invalid: break;
    }
    eng::Log::Error("No type set!");
    return "";
}

std::string CustomisationEntry::GetDefaultUid() const {
    if (m_type == ThemeData::Type::Invalid) {
        eng::Log::Error("No type set!");
        return "";
    }
    return ThemeOffer::DefaultUid(m_type);
}

// The default theme needs no inventory entry, so it counts as owned even when no shop is running.
bool CustomisationEntry::IsOwnedOrDefault() const {
    const IAPManager* shop = GlobalController::IAPManager();
    return m_iapUid == GetDefaultUid() || (shop && shop->DoesOwnVirtualGood(m_iapUid));
}

void CustomisationEntry::Update() {
    // Before setup there is no theme to judge, and GetDefaultUid would log an error on every
    // update.
    if (m_type == ThemeData::Type::Invalid) return;
    if (IsOwnedOrDefault())
        ShowOwned();
    else
        ShowForSale();
}

void CustomisationEntry::ShowOwned() {
    if (auto* object = m_contractReqObject.Get()) object->SetActive(false);
    if (auto* object = m_efficiencyReqObject.Get()) object->SetActive(false);
    const bool active = GetCurrentUidActive() == m_iapUid;
    if (auto* button = m_button.Get()) button->interactable = !active;
    SetText(m_priceText.Get(), active ? "Active" : "Apply", active ? kGrey : kWhite);
    if (auto* picture = m_pricePicture.Get()) picture->color = m_originalPriceColour;
}

void CustomisationEntry::ShowForSale() {
    const bool online = LoggedIn();
    const bool currency = MeetsHardCurrencyRequirement();
    const bool contract = MeetsContractLvRequirement();
    const bool rank = MeetsEfficiencyRankRequirement();
    const bool ok = online && currency && contract && rank;
    // Red means offline or too little currency, white means the theme can be bought, and black
    // means the price is affordable but another requirement fails. Online with enough currency and
    // too low a contract level therefore gives a black price beside a red contract line.
    const eng::Color priceColour = !(online && currency) ? kRed : ok ? kWhite : kBlack;
    SetText(m_priceText.Get(), online ? fmt::format("<sprite=0> {}", m_cost) : "Offline", priceColour);
    // Being offline turns both requirement lines red even when they are met, because nothing can
    // be bought then.
    if (auto* text = m_contractReqText.Get()) text->color = online && contract ? kBlack : kRed;
    if (auto* text = m_efficiencyReqText.Get()) text->color = online && rank ? kBlack : kRed;
    if (auto* button = m_button.Get()) button->interactable = ok;
    if (auto* picture = m_pricePicture.Get()) picture->color = ok ? m_originalPriceColour : kWhite;
}

void CustomisationEntry::OnButtonPressed() {
    if (IsOwnedOrDefault()) return ApplyCustomisation();
    // The button reflects the last Update, and the state may have changed since, so the offer is
    // checked again before the player is asked.
    if (!BuyThemeAction(Offer()).Check()) {
        eng::Log::Error("Somehow bought something without affording it");
        return;
    }
    const auto text = [](const char* key) { return Orlu::Utils::TranslationOrKey(key); };
    const std::string body = JsonLocalisation::FillParameters(
        text("POPUPS/PURCHASE_CONFIRM_DESC"),
        {{"VALUE", Orlu::Utils::TranslationOrKey(m_locTitleId)}, {"VALUE2", fmt::format("<sprite=0> {}", m_cost)}});
    GenericPopup* popup = GenericPopup::Show(PopupArgs(text("POPUPS/PURCHASE_CONFIRM_TITLE"), body,
                                                       text("POPUPS/PURCHASE_CONFIRM_OK"), text("POPUPS/NO")));
    // The popup can outlive this row, for instance when the page is closed. The handle then yields
    // null and the confirmation does nothing, where a captured this would dangle.
    popup->OnConfirmCallback = [entry = eng::Handle<CustomisationEntry>(this)] {
        if (CustomisationEntry* self = entry.Get()) self->ConfirmPurchase();
    };
}

void CustomisationEntry::ConfirmPurchase() {
    // Balance, login or ownership may have changed while the popup was open, so the offer is built
    // and checked once more.
    BuyThemeAction buy(Offer());
    if (!buy.Check()) return;
    // Set before Apply, so that a callback arriving during the call already finds this row
    // waiting.
    m_purchasingContent = true;
    buy.Apply();
    LoadingIndicatorPopup::Show(PopupArgs(Orlu::Utils::TranslationOrKey("SHOP/POPUP/LOADING_TITLE"), "", ""));
}

void CustomisationEntry::ApplyCustomisation() {
    if (m_type == ThemeData::Type::Invalid) {
        eng::Log::Error("m_type not setup!");
        return;
    }
    ApplyThemeAction(Offer()).Run();
}

void CustomisationEntry::UserInventoryUpdated() {
    LoadingIndicatorPopup::CloseIfOpen();
    const IAPManager* shop = GlobalController::IAPManager();
    // Every listening row gets this call, and only the one that is waiting applies its theme. An
    // update that doesn't list the theme yet leaves the flag set, so a later one can still apply
    // it.
    if (m_purchasingContent && shop && shop->DoesOwnVirtualGood(m_iapUid)) {
        ApplyCustomisation();
        m_purchasingContent = false;
    }
}

void CustomisationEntry::PurchaseFailedCallback() {
    // Without this, a later inventory update that lists the theme would switch to it although the
    // player's purchase had been reported as failed.
    m_purchasingContent = false;
    LoadingIndicatorPopup::CloseIfOpen();
}

}  // namespace Caramora
