#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/economy/GameCalculations.h"
#include "src/persistence/StatsManager.h"
#include "src/ui/MenuManager.h"
#include "src/upgrades/BuyQuoteAction.h"
#include "tests/upgrades/UpgradeRowWorld.h"

namespace {

using Caramora::BuildingUpgradeEntry;
using Caramora::Rarity;
using Caramora::SoundClips;
using Caramora::UpgradeQuoteController;
using upgrade_tests::UpgradeRowWorld;
using GeneratedQuote = UpgradeQuoteController::GeneratedUpgrade::GeneratedQuote;

// A building-upgrade row made from its template on a booted first-run game (contract index 0).
class BuildingRowTest : public ::testing::Test {
protected:
    // Builds the row but does not bind it, so each test can first arrange the profile, for
    // instance levels already owned, and then call Init.
    BuildingRowTest() : row(w.MakeRow()), root(row.gameObject()) {}

    void Init(const std::string& uid) { row.InitEntry(w.FactoryUpgrade(uid)); }
    Caramora::QuoteEntry& Quote(int i) { return *row.m_QuoteList[static_cast<std::size_t>(i)].Get(); }
    // Turns the zero-based quote index into the one-based child name: index 0 gives
    // "Quote1/PurchaseButton".
    std::string QuotePath(int i) { return "Quote" + std::to_string(i + 1) + "/PurchaseButton"; }
    bool Shown(const std::string& path) { return UpgradeRowWorld::Shown(root, path); }
    bool ButtonUsable(int i) { return Quote(i).m_purchaseButton->interactable; }
    int Owned(const std::string& uid) { return w.Profile().GetLevelsOwnedOfFactoryUpgrade(uid); }
    // The row as a player would find it: every quote available or every quote greyed.
    void ExpectQuotesAvailable(bool available) {
        // Checks the modifier and the background but not whether the button can be pressed, since
        // that also depends on the balance and on a running countdown.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Shown("Quote" + std::to_string(i + 1) + "/Modifier"), available) << i;
            EXPECT_EQ(Quote(i).m_background->color == Quote(i).m_disabledBackground, !available) << i;
        }
    }

    // Members are built in the order declared here: the world must exist before it can make the
    // row, and the row before its object can be taken. Reordering them would bind references
    // through something not yet built.
    UpgradeRowWorld w;
    BuildingUpgradeEntry& row;
    eng::Object& root;
};

TEST_F(BuildingRowTest, AFreshRowShowsItsFirstLevelAndAQuoteSetMadeForIt) {
    Init("UID_DISPENSER");
    const auto& set = w.QuoteSet("UID_DISPENSER");
    EXPECT_EQ(set.m_UpgradeLevel, 1);
    EXPECT_EQ(set.m_RefreshCount, 0);
    EXPECT_EQ(row.m_title->text, "Sugar Dispenser");
    // Nothing built yet: the level the line stands at, as its quests count it.
    EXPECT_EQ(row.m_levelText->text, "LV 0");
    EXPECT_EQ(row.m_buildingIcon->sprite, "Sprites/Upgrades/DISPENSER");
    EXPECT_TRUE(row.Purchasable());
    EXPECT_FALSE(Shown("UnavailablePanel"));
    EXPECT_FALSE(Shown("TimerPanel"));
    ExpectQuotesAvailable(true);
    const double rop = Caramora::GameCalculations::CalculateFactoryROP(1);
    for (int i = 0; i < 3; ++i) {
        const GeneratedQuote& q = set.m_GeneratedQuotes[static_cast<std::size_t>(i)];
        EXPECT_EQ(Quote(i).GeneratedPrice(), q.price);
        EXPECT_EQ(Quote(i).GetRarity(), q.quoteRarity);
        // The gain reads as a share of today's production.
        EXPECT_EQ(Quote(i).m_modifierText->text,
                  "+" + w.Wallet().ConvertPercentToStringShortID(q.modifiedDeltaValue / rop * 100) + "%");
    }
}

// The row's badge names what the upgrade raises; the picture stays a silhouette until a level is
// owned, even while the first level can be bought.
TEST_F(BuildingRowTest, ANeverBoughtUpgradeShowsABlackIconAndTheBadgeOfItsGain) {
    struct Case {
        const char* uid;
        bool sweetValue;
    };
    for (const Case& c : {Case{"UID_DISPENSER", false}, Case{"UID_MIXER", true}}) {
        SCOPED_TRACE(c.uid);
        // Each case gets a row under its own name, because the fixture's row stays unbound in this
        // test.
        auto& other = w.MakeRow(std::string("Row_") + c.uid);
        other.InitEntry(w.FactoryUpgrade(c.uid));
        EXPECT_TRUE(other.Purchasable());
        EXPECT_EQ(other.m_buildingIcon->color, BuildingUpgradeEntry::kBlack);
        EXPECT_EQ(UpgradeRowWorld::Shown(other.gameObject(), "SvIcon"), c.sweetValue);
        EXPECT_EQ(UpgradeRowWorld::Shown(other.gameObject(), "RopIcon"), !c.sweetValue);
        // The money arrives only after the black icon has been checked; the first owned level then
        // turns the icon white without a frame being run.
        w.SetBalance(1e9);
        other.QuotePurchasedPressed(0);
        EXPECT_EQ(other.m_buildingIcon->color, BuildingUpgradeEntry::kWhite);
    }
}

// The button and the purchase draw the line differently at equality: a balance equal to the price
// enables the button, yet the purchase needs more than the price. One more than the price buys and
// leaves exactly 1.
TEST_F(BuildingRowTest, APriceEqualToTheBalanceLeavesTheButtonUsableButBuysNothing) {
    Init("UID_DISPENSER");
    const double price = Quote(0).GeneratedPrice();
    struct Case {
        double balance;
        bool usable;
        eng::Color buttonColour;
    };
    // The order of the cases matters. The last one leaves the balance at the price and the button
    // usable, which the press after the loop relies on.
    for (const Case& c : {Case{price - 0.01, false, BuildingUpgradeEntry::kWhite},
                          Case{price, true, row.m_buttonColourEnabled}}) {
        w.SetBalance(c.balance);
        // Refreshes the button by hand, because no frame runs between setting the balance and
        // reading the colours.
        row.UpdateQuotePriceButton();
        EXPECT_EQ(ButtonUsable(0), c.usable) << c.balance;
        EXPECT_EQ(Quote(0).m_priceText->color,
                  c.usable ? BuildingUpgradeEntry::kWhite : BuildingUpgradeEntry::kRed);
        // A button that is merely too dear turns white, not the disabled colour used for a row
        // that cannot be bought at all.
        EXPECT_EQ(Quote(0).m_purchaseButtonImage->color, c.buttonColour);
    }
    std::string refusal;
    // The press itself succeeds because the button is usable; the purchase behind it changes
    // neither the level nor the balance and starts no countdown.
    ASSERT_TRUE(w.Press(root, QuotePath(0), &refusal)) << refusal;
    EXPECT_EQ(Owned("UID_DISPENSER"), 0);
    EXPECT_DOUBLE_EQ(w.Balance(), price);
    EXPECT_FALSE(row.BuildTimerActive());

    w.SetBalance(price + 1);
    ASSERT_TRUE(w.Press(root, QuotePath(0), &refusal)) << refusal;
    EXPECT_EQ(Owned("UID_DISPENSER"), 1);
    EXPECT_DOUBLE_EQ(w.Balance(), 1);
}

// Every effect of one purchase, for a set that had been redrawn once before it was bought.
TEST_F(BuildingRowTest, APurchasePaysRaisesTheTotalsRecordsItAndOffersTheNextLevel) {
    Init("UID_DISPENSER");
    Caramora::UpgradeQuoteController controller(w.Profile().State());
    controller.RefreshQuotes(w.FactoryUpgrade("UID_DISPENSER"));
    Orlu::Events::EventManager::Instance().SendEvent(Caramora::EventNames::m_UpgradeQuotesRefreshed);
    const GeneratedQuote q = w.QuoteSet("UID_DISPENSER").m_GeneratedQuotes[1];
    ASSERT_EQ(Quote(1).GeneratedPrice(), q.price);
    std::vector<std::string> finished;
    const Orlu::Events::EventCallback listener(std::function<void(const Orlu::Events::EventArg&)>(
        [&](const Orlu::Events::EventArg& evt) { finished.push_back(std::any_cast<std::string>(evt)); }));
    auto& bus = Orlu::Events::EventManager::Instance();
    bus.RegisterListener(Caramora::EventNames::m_BuildingUpgradeFinished, listener);
    w.SetBalance(1e6);
    const double rop = w.Profile().GetUpgradesROP();
    const double sv = w.Profile().GetUpgradesSV();
    const double networth = w.Profile().GetFactoryNetworth();
    const float score = w.Profile().EfficiencyQuoteScore();
    const auto history = w.Profile().GetQuotePurchaseHistory().size();

    row.Quote2PurchaseButtonPressed();

    EXPECT_DOUBLE_EQ(w.Balance(), 1e6 - q.price);
    EXPECT_DOUBLE_EQ(w.Profile().GetUpgradesROP(), rop + q.modifiedDeltaValue);
    EXPECT_DOUBLE_EQ(w.Profile().GetUpgradesSV(), sv);
    EXPECT_DOUBLE_EQ(w.Profile().GetFactoryNetworth(), networth + q.modifiedFactoryValue);
    EXPECT_FLOAT_EQ(w.Profile().EfficiencyQuoteScore(), score + q.efficiencyScore);
    EXPECT_EQ(Owned("UID_DISPENSER"), 1);
    ASSERT_EQ(w.Profile().GetQuotePurchaseHistory().size(), history + 1);
    EXPECT_EQ(w.Profile().GetQuotePurchaseHistory().back(),
              (Caramora::QuoteSaveData{"UID_DISPENSER", 1, q.quoteRarity, q.quoteSize, 1,
                                       Caramora::CRDataTypes::eModifierTypes::RATE_OF_PRODUCTION,
                                       q.modifiedDeltaValue, q.modifiedFactoryValue, true}));
    EXPECT_EQ(finished, std::vector<std::string>{"UID_DISPENSER"});
    // The next level's set, drawn fresh, and the row showing it.
    const auto& next = w.QuoteSet("UID_DISPENSER");
    EXPECT_EQ(next.m_UpgradeLevel, 2);
    EXPECT_EQ(next.m_RefreshCount, 0);
    EXPECT_EQ(row.m_levelText->text, "LV 1");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Quote(i).GeneratedPrice(), next.m_GeneratedQuotes[static_cast<std::size_t>(i)].price);
    EXPECT_TRUE(Quote(1).IsAnimating());
    bus.UnregisterListener(Caramora::EventNames::m_BuildingUpgradeFinished, listener);
}

// A rarer quote also counts towards every lower rarity's tally; each rarity has its sound. A quote of
// no known rarity is still bought, silently.
TEST_F(BuildingRowTest, StatisticsAndSoundFollowTheRarityBought) {
    Init("UID_MIXER");
    // A reference to the live counters; each pass below takes its own copy to measure the
    // difference.
    Caramora::Stats& stats = Caramora::GlobalController::StatsManager()->Values();
    w.Profile().State().contractIndex = 6;  // every level's tier is open
    struct Case {
        Rarity rarity;
        int rare, epic, legendary;
        SoundClips sound;
    };
    // Max serves here as the mark for "no sound expected".
    const Case invalid{static_cast<Rarity>(7), 0, 0, 0, SoundClips::Max};
    // The unknown rarity goes first, while no purchase in this test has started a clip. Later in
    // the list, a sound left over from an earlier case could break the check for silence.
    for (const Case& c : {invalid, Case{Rarity::COMMON, 0, 0, 0, SoundClips::UiUpgradeCommon},
                          Case{Rarity::RARE, 1, 0, 0, SoundClips::UiUpgradeRare},
                          Case{Rarity::EPIC, 1, 1, 0, SoundClips::UiUpgradeEpic},
                          Case{Rarity::LEGENDARY, 1, 1, 1, SoundClips::UiUpgradeLegendary}}) {
        SCOPED_TRACE(static_cast<int>(c.rarity));
        // Edits the stored set in place so that the purchase sees the chosen rarity. It is fetched
        // anew in each pass because every purchase draws a set for the next level.
        auto& quote = w.QuoteSet("UID_MIXER").m_GeneratedQuotes[0];
        quote.quoteRarity = c.rarity;
        const double gain = quote.modifiedDeltaValue;
        const double sv = w.Profile().GetUpgradesSV();
        const Caramora::Stats before = stats;
        const int owned = Owned("UID_MIXER");
        // A new sink for each pass, so the error logged for the unknown rarity is not found again
        // in the later ones.
        eng::CapturingLogSink log;
        w.SetBalance(1e12);
        // Goes past the row and its buttons, so five levels can be bought one after another
        // without running frames for a countdown.
        const Caramora::ActionCheck bought = Caramora::BuyQuoteAction("UID_MIXER", 0).Run();
        ASSERT_TRUE(bought) << bought.reason;
        EXPECT_EQ(Owned("UID_MIXER"), owned + 1);
        EXPECT_DOUBLE_EQ(w.Profile().GetUpgradesSV(), sv + gain);
        // An epic purchase, for example, adds 1 to the rare count, 1 to the epic count and 0 to
        // the legendary count.
        EXPECT_EQ(stats.m_rareUpgradesCount - before.m_rareUpgradesCount, c.rare);
        EXPECT_EQ(stats.m_epicUpgradesCount - before.m_epicUpgradesCount, c.epic);
        EXPECT_EQ(stats.m_legendaryUpgradesCount - before.m_legendaryUpgradesCount, c.legendary);
        const bool wrong = c.sound == SoundClips::Max;
        EXPECT_EQ(log.Contains(eng::LogLevel::Error, "Rarity is wrong in Upgrade Purchase"), wrong);
        if (wrong) {
            for (SoundClips clip : {SoundClips::UiUpgradeCommon, SoundClips::UiUpgradeRare,
                                    SoundClips::UiUpgradeEpic, SoundClips::UiUpgradeLegendary})
                EXPECT_FALSE(w.Playing(clip));
        } else {
            EXPECT_TRUE(w.Playing(c.sound));
        }
    }
}

// Dispenser levels 1 to 3 belong to the first contract tier, level 4 to the second.
TEST_F(BuildingRowTest, APurchaseWhoseNextLevelNeedsAHigherTierStartsNoCountdown) {
    for (int i = 0; i < 2; ++i) w.Profile().IncrementFactoryUpgradeLevel("UID_DISPENSER");
    Init("UID_DISPENSER");
    ASSERT_EQ(row.m_levelText->text, "LV 2");
    w.SetBalance(1e9);
    row.QuotePurchasedPressed(0);
    ASSERT_EQ(Owned("UID_DISPENSER"), 3);
    EXPECT_FALSE(row.BuildTimerActive());
    EXPECT_FALSE(Shown("TimerPanel"));
    EXPECT_FALSE(row.Purchasable());
    EXPECT_TRUE(Shown("UnavailablePanel"));
    EXPECT_TRUE(Shown("UnavailablePanel/ContractRibbon"));
    EXPECT_EQ(row.m_contractText->text, "2");
    EXPECT_FALSE(Shown("UnavailablePanel/MaxLevelText"));
    EXPECT_FALSE(Shown("LevelBackground"));
    EXPECT_FALSE(Shown("RopIcon"));
    EXPECT_EQ(row.m_title->color, BuildingUpgradeEntry::kWhite);
    EXPECT_EQ(row.m_background->color, row.m_LockedBlackBackground);
    EXPECT_EQ(row.m_buildingIcon->color, BuildingUpgradeEntry::kBlack);
    ExpectQuotesAvailable(false);
    w.Frames(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(ButtonUsable(i));
        EXPECT_EQ(Quote(i).m_purchaseButtonImage->color, row.m_buttonColourDisabled);
    }
    const double balance = w.Balance();
    row.QuotePurchasedPressed(0);
    EXPECT_EQ(Owned("UID_DISPENSER"), 3);
    EXPECT_DOUBLE_EQ(w.Balance(), balance);
}

TEST_F(BuildingRowTest, TheBuildCountdownBlocksTheButtonsUntilItEnds) {
    Init("UID_DISPENSER");
    w.SetBalance(1e9);
    // Lets the buttons take up the new balance before the press, which needs a usable one.
    w.Frames(1);
    std::string refusal;
    ASSERT_TRUE(w.Press(root, QuotePath(2), &refusal)) << refusal;
    ASSERT_EQ(Owned("UID_DISPENSER"), 1);
    const float buildTime = w.FactoryUpgrade("UID_DISPENSER").GetBuildTimeForSingularUpgrade(1);
    // Pins the build time, because the literal texts and fractions below are worked out from 5.79
    // seconds.
    ASSERT_FLOAT_EQ(buildTime, 5.79f);
    EXPECT_TRUE(row.BuildTimerActive());
    EXPECT_TRUE(Shown("TimerPanel"));
    EXPECT_EQ(row.m_timerText->text, "5.79");
    EXPECT_FLOAT_EQ(row.m_timerFill->fillAmount, 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ButtonUsable(i));

    // Ten frames of 0.25 make 2.5 seconds: 5.79 - 2.5 leaves 3.29 on the text, and the fill has
    // grown from 0 to about 0.43.
    w.Test().Frames(10, 0.25);
    EXPECT_TRUE(row.BuildTimerActive());
    EXPECT_EQ(row.m_timerText->text, "3.29");
    EXPECT_NEAR(row.m_timerFill->fillAmount, 2.5 / 5.79, 1e-4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(ButtonUsable(i));
        EXPECT_FALSE(w.Press(root, QuotePath(i)));
    }
    EXPECT_EQ(Owned("UID_DISPENSER"), 1);

    // After 23 frames in total 5.75 seconds have passed and 0.04 would remain; the 24th frame
    // carries the countdown past its end.
    w.Test().Frames(14, 0.25);  // 6 seconds in all
    EXPECT_FALSE(row.BuildTimerActive());
    EXPECT_FALSE(Shown("TimerPanel"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ButtonUsable(i));
    ASSERT_TRUE(w.Press(root, QuotePath(0), &refusal)) << refusal;
    EXPECT_EQ(Owned("UID_DISPENSER"), 2);
}

TEST_F(BuildingRowTest, AQuoteRefreshRedrawsTheRow) {
    Init("UID_CONVEYER");
    // Sorted, so that the same three prices in another order would not pass for a redraw.
    const auto prices = [this] {
        std::vector<double> p;
        for (int i = 0; i < 3; ++i) p.push_back(Quote(i).GeneratedPrice());
        std::sort(p.begin(), p.end());
        return p;
    };
    const std::vector<double> before = prices();
    // Changes the stored set only. The row keeps showing the old quotes until it hears the event,
    // which the next check confirms.
    Caramora::UpgradeQuoteController(w.Profile().State()).RefreshQuotes(w.FactoryUpgrade("UID_CONVEYER"));
    EXPECT_EQ(prices(), before) << "nothing shown changes before the event";
    Orlu::Events::EventManager::Instance().SendEvent(Caramora::EventNames::m_UpgradeQuotesRefreshed);
    const auto& set = w.QuoteSet("UID_CONVEYER");
    ASSERT_EQ(set.m_RefreshCount, 1);
    EXPECT_NE(prices(), before);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Quote(i).GeneratedPrice(), set.m_GeneratedQuotes[static_cast<std::size_t>(i)].price);
        EXPECT_EQ(Quote(i).GetRarity(), set.m_GeneratedQuotes[static_cast<std::size_t>(i)].quoteRarity);
    }
}

TEST_F(BuildingRowTest, WhileTheTutorialLocksTheRowNothingCanBeBoughtAndNoContractIsNamed) {
    Init("UID_DISPENSER");
    bool tutorialOver = false;
    // The query captures a local by reference, so flipping the flag below ends the tutorial, and
    // the query must be cleared before the flag goes out of scope.
    Caramora::GlobalController::MenuManager()->SetTutorialFinishedQuery([&] { return tutorialOver; });
    // This lock never lets go by itself, so the later release of the row shows that a finished
    // tutorial overrides it.
    row.SetFtueLock([] { return true; });
    w.Frames(1);
    EXPECT_TRUE(row.IsFtueLocking());
    EXPECT_FALSE(row.Purchasable());
    EXPECT_TRUE(Shown("UnavailablePanel"));
    // A tutorial lock shares the covering panel with a missing contract tier but leaves out the
    // ribbon, as no contract would open the row.
    EXPECT_FALSE(Shown("UnavailablePanel/ContractRibbon"));
    EXPECT_FALSE(Shown("RopIcon"));
    ExpectQuotesAvailable(false);
    tutorialOver = true;
    w.Frames(1);
    EXPECT_FALSE(row.IsFtueLocking());
    EXPECT_TRUE(row.Purchasable());
    EXPECT_FALSE(Shown("UnavailablePanel"));
    EXPECT_TRUE(Shown("RopIcon"));
    Caramora::GlobalController::MenuManager()->SetTutorialFinishedQuery({});
}

// The sanitizers catch a call into the destroyed row; a row still on show keeps hearing both events.
TEST_F(BuildingRowTest, ADestroyedRowNoLongerHearsPurchasesOrRefreshesAndTheOthersStillDo) {
    Init("UID_DISPENSER");
    BuildingUpgradeEntry& survivor = w.MakeRow("Survivor");
    survivor.InitEntry(w.FactoryUpgrade("UID_DISPENSER"));
    // From here on the fixture's row and root refer to a destroyed object and must not be touched;
    // the rest of the test uses the survivor.
    w.Test()->Destroy(root);
    w.Frames(1);
    Caramora::UpgradeQuoteController controller(w.Profile().State());
    controller.RefreshQuotes(w.FactoryUpgrade("UID_DISPENSER"));
    auto& bus = Orlu::Events::EventManager::Instance();
    bus.SendEvent(Caramora::EventNames::m_UpgradeQuotesRefreshed);
    // The payload must be a std::string object, because a listener casts it to exactly that type;
    // a bare literal would not match.
    bus.SendEvent(Caramora::EventNames::m_BuildingUpgradeFinished, std::string("UID_DISPENSER"));
    w.Frames(1);
    const auto& set = w.QuoteSet("UID_DISPENSER");
    // The finished event was sent without a purchase, so the set from the single refresh is still
    // the current one.
    ASSERT_EQ(set.m_RefreshCount, 1);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(survivor.m_QuoteList[i]->GeneratedPrice(), set.m_GeneratedQuotes[i].price) << i;
}

// A line of two levels of the first tier, to reach the last level quickly.
class MaximumLevelTest : public BuildingRowTest {
protected:
    // The line reuses an identifier that the profile helpers already look up, so Owned and
    // QuoteSet report progress on this short line too.
    MaximumLevelTest() : line("UID_DISPENSER", Caramora::CRDataTypes::eModifierTypes::RATE_OF_PRODUCTION, 1) {
        for (int level = 1; level <= 2; ++level)
            line.AddSingluarUpgrade({"UPGRADES/DISPENSER/TITLE",
                                     "",
                                     "Sprites/Upgrades/DISPENSER",
                                     100.0 * level,
                                     4,
                                     0.4,
                                     300,
                                     level,
                                     1,
                                     "",
                                     Caramora::CRDataTypes::eCostTypes::SOFT,
                                     {}});
    }
    Caramora::CaramoraUpgradesSet line;
};

TEST_F(MaximumLevelTest, TheLastLevelStaysOnTheRowCoveredWithoutTheContract) {
    row.InitEntry(line);
    w.SetBalance(1e9);
    // Both calls go to the row directly rather than through a button, so the second level can be
    // bought without waiting out the countdown of the first.
    row.QuotePurchasedPressed(0);
    row.QuotePurchasedPressed(0);
    ASSERT_EQ(Owned("UID_DISPENSER"), 2);
    EXPECT_TRUE(row.AtMaximum());
    // Below the maximum the row shows the level after the owned one; here it stays at the owned
    // level 2, as there is no level 3 to name.
    EXPECT_EQ(row.m_levelText->text, "LV 2");
    EXPECT_EQ(w.QuoteSet("UID_DISPENSER").m_UpgradeLevel, 2) << "the last level's quotes stay";
    EXPECT_TRUE(Shown("UnavailablePanel"));
    EXPECT_FALSE(Shown("UnavailablePanel/ContractRibbon"));
    EXPECT_FALSE(UpgradeRowWorld::Shown(root, "UnavailablePanel/ContractRibbon/ContractText"));
    EXPECT_TRUE(Shown("UnavailablePanel/MaxLevelText"));
    // 30 frames of 0.25 make 7.5 seconds, so the buttons are held by the maximum level and no
    // longer by a countdown.
    w.Test().Frames(30, 0.25);  // past the last build countdown
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ButtonUsable(i));
    // Nothing lies beyond the last level: a press buys nothing and takes no money.
    const double balance = w.Balance();
    row.QuotePurchasedPressed(0);
    EXPECT_EQ(Owned("UID_DISPENSER"), 2);
    EXPECT_DOUBLE_EQ(w.Balance(), balance);
}

}  // namespace
