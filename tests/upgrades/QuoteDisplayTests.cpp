#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/upgrades/QuoteEntry.h"
#include "tests/upgrades/UpgradeRowWorld.h"

namespace {

using Caramora::QuoteEntry;
using Caramora::QuoteUpgradeMenuHeader;
using Caramora::Rarity;
using upgrade_tests::UpgradeRowWorld;

// The first quote card of a row template, not set up with an upgrade.
class QuoteCardTest : public ::testing::Test {
protected:
    // Both references point into objects the world owns, so the world is declared first: it is
    // built before them and outlives them.
    QuoteCardTest() : quote(*w.MakeRow().m_QuoteList[0].Get()), card(quote.gameObject()) {}
    eng::Color Background() const { return quote.m_background->color; }

    UpgradeRowWorld w;
    QuoteEntry& quote;
    eng::Object& card;
};

// Below a million the price has two decimals; from there it is scaled and has three, so 1,234,567
// becomes 1.234567 and rounds to 1.235. The unit follows a no-break space, which an ordinary space
// in the expected text would not match. The gain is a fraction, so 0.125 reads 12.50%, and at 300%
// one decimal is dropped.
TEST_F(QuoteCardTest, PriceUsesTheLongNotationAndTheGainReadsAsPercent) {
    struct Case {
        double price;
        const char* priceText;
        double modifier;
        const char* modifierText;
    };
    for (const Case& c : {Case{363, "<sprite=1> 363.00", 0.125, "+12.50%"},
                          Case{12'500'000, "<sprite=1> 12.500\u00A0M", 0.5, "+50.00%"},
                          Case{1'234'567, "<sprite=1> 1.235\u00A0M", 3, "+300.0%"}}) {
        quote.SetGeneratedPrice(c.price);
        quote.SetModifierText(c.modifier);
        EXPECT_EQ(quote.GeneratedPrice(), c.price);
        EXPECT_EQ(quote.m_priceText->text, c.priceText);
        EXPECT_EQ(quote.m_modifierText->text, c.modifierText);
    }
}

// The invalid values cover the first one past the end, a negative one and one far outside. Epic is
// index 2 of the backgrounds, and both the colour and the stored rarity must survive the bad call.
TEST_F(QuoteCardTest, AnInvalidRarityIsLoggedAndKeepsTheBackground) {
    quote.SetBackgroundImage(Rarity::EPIC);
    ASSERT_EQ(Background(), quote.m_rarityBackgrounds[2]);
    for (Rarity invalid : {Rarity::Count, static_cast<Rarity>(-1), static_cast<Rarity>(9)}) {
        // A fresh sink in each round means that an error from an earlier value cannot satisfy the
        // check for this one.
        eng::CapturingLogSink log;
        quote.SetBackgroundImage(invalid);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Invalid Quote Rarity"));
        EXPECT_EQ(Background(), quote.m_rarityBackgrounds[2]);
        EXPECT_EQ(quote.GetRarity(), Rarity::EPIC);
    }
    // Still the epic look once available again, and no shine.
    quote.SetAvailable(false);
    // Becoming available picks the background again from the stored rarity, so this would reveal
    // an invalid value that had been kept without being drawn.
    quote.SetAvailable(true);
    EXPECT_EQ(Background(), quote.m_rarityBackgrounds[2]);
    EXPECT_FALSE(UpgradeRowWorld::Shown(card, "LegendaryShine"));
}

// One card goes through the four rarities in turn, so a look left over from the round before would
// show. Switching back on must restore the texts for each rarity but the shine for legendary
// alone.
TEST_F(QuoteCardTest, TheUnavailableLookHidesTheTextsAndTheShine) {
    for (Rarity rarity : {Rarity::COMMON, Rarity::RARE, Rarity::EPIC, Rarity::LEGENDARY}) {
        SCOPED_TRACE(static_cast<int>(rarity));
        quote.SetBackgroundImage(rarity);
        quote.SetAvailable(false);
        EXPECT_EQ(Background(), quote.m_disabledBackground);
        EXPECT_FALSE(UpgradeRowWorld::Shown(card, "Modifier"));
        EXPECT_FALSE(UpgradeRowWorld::Shown(card, "PurchaseButton/Text"));
        EXPECT_FALSE(UpgradeRowWorld::Shown(card, "LegendaryShine"));
        quote.SetAvailable(true);
        EXPECT_EQ(Background(), quote.m_rarityBackgrounds[static_cast<std::size_t>(rarity)]);
        EXPECT_TRUE(UpgradeRowWorld::Shown(card, "Modifier"));
        EXPECT_TRUE(UpgradeRowWorld::Shown(card, "PurchaseButton/Text"));
        EXPECT_EQ(UpgradeRowWorld::Shown(card, "LegendaryShine"), rarity == Rarity::LEGENDARY);
    }
}

TEST_F(QuoteCardTest, ThePurchasePulseGrowsAndSettlesOnItsOwnSize) {
    auto& rect = *card.GetComponent<eng::ui::RectTransform>();
    // The resting size is copied before the pulse starts, since the animation changes the
    // rectangle itself.
    const eng::Vec2 size = rect.sizeDelta;
    quote.PlayAnimation();
    w.Test().Frames(6, 0.025);  // halfway
    EXPECT_GT(rect.sizeDelta.x, size.x);
    EXPECT_GT(rect.sizeDelta.y, size.y);
    quote.PlayAnimation();  // again at the height of the pulse: it must not start from the grown size
    // These 20 frames last 0.5 seconds, enough for the restarted pulse to run to its end. Had the
    // second call taken the grown size as its base, the card would settle too large.
    w.Test().Frames(20, 0.025);
    EXPECT_FALSE(quote.IsAnimating());
    EXPECT_EQ(rect.sizeDelta, size);
}

// One press runs both handlers, taking the count to 2. After Destroy the button can still be
// invoked but reaches neither of them, so the count stays there.
TEST_F(QuoteCardTest, PressHandlersAreAllRemovedTogether) {
    int presses = 0;
    quote.AddButtonListener([&] { ++presses; });
    quote.AddButtonListener([&] { ++presses; });
    quote.m_purchaseButton->onClick.Invoke();
    EXPECT_EQ(presses, 2);
    quote.Destroy();
    quote.m_purchaseButton->onClick.Invoke();
    EXPECT_EQ(presses, 2);
}

// Fractions of a second are cut off, not rounded: 59.99 reads 00:59 and not 01:00. Whole hours
// vanish, so 3725.9 seconds, which is 1 hour, 2 minutes and 5.9 seconds, reads 02:05.
TEST(QuoteHeaderCountdown, ReadsMinutesAndSecondsWithTheHoursDropped) {
    UpgradeRowWorld w;
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case& c : {Case{65.5f, "New quotes in 01:05"}, Case{59.99f, "New quotes in 00:59"},
                          Case{900, "New quotes in 15:00"}, Case{3600, "New quotes in 00:00"},
                          Case{3725.9f, "New quotes in 02:05"}})
        EXPECT_EQ(QuoteUpgradeMenuHeader::CountdownText(c.seconds), c.text) << c.seconds;
}

// The header is the only asker of the refresh timer: while it is hidden an expired timer only
// counts below zero; shown again, it redraws every set at once and starts a new countdown.
TEST(QuoteHeader, RedrawsTheQuotesOnlyWhileShown) {
    UpgradeRowWorld w;
    const auto& dispenser = w.FactoryUpgrade("UID_DISPENSER");
    // A short-lived controller is enough here, because the set it makes is kept in the profile's
    // state. Without a stored set the header would have nothing to redraw.
    Caramora::UpgradeQuoteController(w.Profile().State()).GenerateQuotesForUID(dispenser, 0);
    auto& header = w.MakeQuoteHeader();
    int refreshes = 0;
    // The callback is a named object because the same one must be handed back to unregister it. It
    // refers to a local counter, so it has to leave the bus before the test returns.
    const Orlu::Events::EventCallback counter(std::function<void(const Orlu::Events::EventArg&)>(
        [&](const Orlu::Events::EventArg&) { ++refreshes; }));
    auto& bus = Orlu::Events::EventManager::Instance();
    bus.RegisterListener(Caramora::EventNames::m_UpgradeQuotesRefreshed, counter);
    w.Frames(1);
    // One frame has already passed, so the timer is just below 15 minutes. The search starts and
    // ends at position 0, which makes it a test of the prefix and leaves the seconds open.
    EXPECT_EQ(header.m_refreshTimerText->text.rfind("New quotes in 14:", 0), 0u)
        << header.m_refreshTimerText->text;
    EXPECT_EQ(
        header.m_factoryValueText->text,
        "Net worth: " + w.Wallet().ConvertCurrencyToStringShortID(w.Profile().GetFactoryNetworth()) + " ");

    header.gameObject().SetActive(false);
    w.Test().Frames(20, 50);  // 1000 seconds, past the 900-second timer
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(w.QuoteSet("UID_DISPENSER").m_RefreshCount, 0);

    header.gameObject().SetActive(true);
    w.Frames(1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(w.QuoteSet("UID_DISPENSER").m_RefreshCount, 1);
    EXPECT_EQ(header.m_refreshTimerText->text, "New quotes in 15:00");
    bus.UnregisterListener(Caramora::EventNames::m_UpgradeQuotesRefreshed, counter);
}

}  // namespace

TEST_F(QuoteCardTest, ThePaybackTimeShowsOnlyWhenAskedForAndReadsInTheLargestFittingUnit) {
    eng::Object& payback = *card.FindChild("Payback");
    quote.SetPayback(42, false);
    EXPECT_FALSE(payback.ActiveSelf());
    quote.SetPayback(42, true);
    EXPECT_TRUE(payback.ActiveSelf());
    EXPECT_EQ(quote.m_paybackText->text, "Pays back in 42 s");
    // A card that cannot be bought (a locked line) hides it with the other texts, and shows it again.
    quote.SetAvailable(false);
    EXPECT_FALSE(payback.ActiveSelf());
    quote.SetAvailable(true);
    EXPECT_TRUE(payback.ActiveSelf());
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{89, "Pays back in 89 s"},
                 {90, "Pays back in 1.5 min"},
                 {7200, "Pays back in 2.0 h"},
                 {3 * 86400, "Pays back in 3.0 days"},
                 {std::numeric_limits<double>::infinity(), "Pays nothing back yet"}};
    for (const auto& c : cases) EXPECT_EQ(QuoteEntry::PaybackText(c.seconds), c.text) << c.seconds;
}
