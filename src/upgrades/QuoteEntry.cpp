#include "src/upgrades/QuoteEntry.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/economy/CurrencyManager.h"

namespace Caramora {
namespace {

// Guards the value before it is used as an index into m_rarityBackgrounds; Count is the end
// marker, not a rarity.
bool IsRarity(Rarity rarity) {
    return rarity >= Rarity::COMMON && rarity < Rarity::Count;
}

void Show(eng::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

}  // namespace

void QuoteEntry::SetGeneratedPrice(double price) {
    // Stored even when no text or wallet is there to show it, because the row compares this number
    // with the balance.
    m_GeneratedPrice = price;
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    if (auto* text = m_priceText.Get(); text && wallet)
        text->text = "<sprite=1> " + wallet->ConvertCurrencyToStringLongID(price);
}

void QuoteEntry::SetModifierText(double modifier) {
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    // The modifier is a fraction, so 0.25 is passed on as 25.
    if (auto* text = m_modifierText.Get(); text && wallet)
        text->text = "+" + wallet->ConvertPercentToStringShortID(modifier * 100) + "%";
}

void QuoteEntry::SetPayback(double seconds, bool shown) {
    eng::ui::Text* text = m_paybackText.Get();
    if (!text) return;
    m_paybackShown = shown;
    Show(text, shown && m_available);
    if (shown) text->text = PaybackText(seconds);
}

std::string QuoteEntry::PaybackText(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0)
        return Orlu::Utils::TranslationOrKey("UPGRADES/PAYBACK/NEVER");
    struct Unit {
        double seconds;
        const char* format;
    };
    // Each unit is used from where its number would pass 1.5 of it (90 s reads "1.5 min").
    static constexpr Unit kUnits[] = {{86400, "{:.1f} days"}, {3600, "{:.1f} h"}, {60, "{:.1f} min"}};
    std::string value = fmt::format("{:.0f} s", seconds);
    for (const Unit& unit : kUnits)
        if (seconds >= 1.5 * unit.seconds) {
            value = fmt::format(fmt::runtime(unit.format), seconds / unit.seconds);
            break;
        }
    const std::string text = Orlu::Utils::TranslationOrKey("UPGRADES/PAYBACK");
    const auto at = text.find("{VALUE}");
    return at == std::string::npos ? text : text.substr(0, at) + value + text.substr(at + 7);
}

void QuoteEntry::SetBackgroundImage(Rarity rarity) {
    if (!IsRarity(rarity)) {
        eng::Log::Error("Invalid Quote Rarity");
        // A bad rarity leaves the previous one and its colour in place.
        return;
    }
    m_Rarity = rarity;
    ShowRarityBackground();
}

void QuoteEntry::ShowRarityBackground() {
    if (auto* background = m_background.Get())
        background->color = m_rarityBackgrounds[static_cast<std::size_t>(m_Rarity)];
}

void QuoteEntry::SetAvailable(bool isAvailable) {
    m_available = isAvailable;
    Show(m_priceText.Get(), isAvailable);
    Show(m_modifierText.Get(), isAvailable);
    Show(m_paybackText.Get(), isAvailable && m_paybackShown);
    if (isAvailable) {
        ShowRarityBackground();
    } else if (auto* background = m_background.Get()) {
        background->color = m_disabledBackground;
    }
    if (auto* shine = m_legendaryShine.Get()) shine->SetActive(isAvailable && m_Rarity == Rarity::LEGENDARY);
}

void QuoteEntry::SetPurchaseButtonInteractable(bool interactable) {
    if (auto* button = m_purchaseButton.Get()) button->interactable = interactable;
}

void QuoteEntry::SetPriceTextColour(eng::Color colour) {
    if (auto* text = m_priceText.Get()) text->color = colour;
}

void QuoteEntry::SetPriceButtonColor(eng::Color colour) {
    if (auto* image = m_purchaseButtonImage.Get()) image->color = colour;
}

// Adds to the listeners already there, so setting up the same quote twice would fire two callbacks
// per press.
void QuoteEntry::AddButtonListener(std::function<void()> callback) {
    if (auto* button = m_purchaseButton.Get()) button->onClick.AddListener(std::move(callback));
}

// Removes every listener of the button, not just those added through AddButtonListener.
void QuoteEntry::Destroy() {
    if (auto* button = m_purchaseButton.Get()) button->onClick.RemoveAllListeners();
}

void QuoteEntry::PlayAnimation() {
    auto* rect = gameObject().GetComponent<eng::ui::RectTransform>();
    if (!rect) return;
    // A pulse already running restarts from the size it began at, not from its grown size.
    if (!IsAnimating()) {
        const eng::ui::Rect own = rect->LocalRect();
        m_pulseBaseSize = rect->sizeDelta;
        m_pulseExtra = {own.width * kPulseGrowth, own.height * kPulseGrowth};
    }
    m_pulseTime = 0;
}

void QuoteEntry::Update() {
    if (!IsAnimating()) return;
    m_pulseTime += eng::Runtime::Get().DeltaTime();
    if (m_pulseTime >= kPulseSeconds) return EndPulse();
    auto* rect = gameObject().GetComponent<eng::ui::RectTransform>();
    if (!rect) return;
    // Half a sine wave: 0 at the start, 1 at half of kPulseSeconds and back to 0 at the end, so
    // the quote grows and shrinks without a jump.
    const float height = static_cast<float>(std::sin(std::numbers::pi * m_pulseTime / kPulseSeconds));
    rect->sizeDelta = m_pulseBaseSize + m_pulseExtra * height;
}

void QuoteEntry::EndPulse() {
    if (!IsAnimating()) return;
    // A running pulse counts up from 0, so -1 lies outside its range.
    m_pulseTime = -1;
    // Puts back the exact starting size, as the last frame drawn may have stopped short of the end
    // of the wave.
    if (auto* rect = gameObject().GetComponent<eng::ui::RectTransform>()) rect->sizeDelta = m_pulseBaseSize;
}

}  // namespace Caramora
