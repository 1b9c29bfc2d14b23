#pragma once
// The display of one quote on a building-upgrade row: its price on the purchase button, the gain as
// a percentage of today's production or sweet value, a background by rarity (with a shine for a
// legendary quote), a greyed look while the row cannot buy, and a pulse when it is bought.

#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/Rarity.h"

namespace Caramora {

class QuoteEntry : public eng::Component {
public:
    // The purchase pulse: how long it lasts and how much the quote grows at its height.
    static constexpr double kPulseSeconds = 0.3;
    static constexpr float kPulseGrowth = 0.12f;

    void Update() override;
    void OnDisable() override { EndPulse(); }

    // Stores the price and shows it in the long money notation.
    void SetGeneratedPrice(double price);
    double GeneratedPrice() const { return m_GeneratedPrice; }
    // `modifier` is a fraction: 0.125 reads "+12.50%".
    void SetModifierText(double modifier);
    // How long the quote takes to earn back its price; hidden unless `shown`.
    void SetPayback(double seconds, bool shown);
    // "Pays back in 45 s" / "… 3.2 min" / "… 1.5 h" / "… 2.1 days"; "Pays nothing back" when infinite.
    static std::string PaybackText(double seconds);
    // A value outside the four rarities is logged and changes nothing.
    void SetBackgroundImage(Rarity rarity);
    Rarity GetRarity() const { return m_Rarity; }
    void SetAvailable(bool isAvailable);
    void SetPurchaseButtonInteractable(bool interactable);
    void SetPriceTextColour(eng::Color colour);
    void SetPriceButtonColor(eng::Color colour);
    void AddButtonListener(std::function<void()> callback);
    // Removes every press handler.
    void Destroy();
    void PlayAnimation();
    bool IsAnimating() const { return m_pulseTime >= 0; }

    // Set up in the scene.
    eng::Handle<eng::ui::Image> m_background;
    eng::Handle<eng::ui::Text> m_priceText;
    eng::Handle<eng::ui::Text> m_modifierText;
    eng::Handle<eng::ui::Text> m_paybackText;
    eng::Handle<eng::Object> m_legendaryShine;
    eng::Handle<eng::ui::Button> m_purchaseButton;
    eng::Handle<eng::ui::Image> m_purchaseButtonImage;
    // Background colours by rarity (COMMON to LEGENDARY) and while unavailable.
    std::array<eng::Color, 4> m_rarityBackgrounds{{{0.80f, 0.82f, 0.86f, 1},
                                                   {0.40f, 0.64f, 0.95f, 1},
                                                   {0.67f, 0.44f, 0.90f, 1},
                                                   {0.98f, 0.75f, 0.22f, 1}}};
    eng::Color m_disabledBackground{0.46f, 0.46f, 0.50f, 1};

private:
    void ShowRarityBackground();
    void EndPulse();

    double m_GeneratedPrice = 0;
    Rarity m_Rarity = Rarity::COMMON;
    bool m_available = true;
    bool m_paybackShown = false;
    // Time into the pulse, or negative when none runs; the size it started from.
    double m_pulseTime = -1;
    eng::Vec2 m_pulseBaseSize{};
    eng::Vec2 m_pulseExtra{};
};

}  // namespace Caramora
