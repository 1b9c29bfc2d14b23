/*
 * Checks how vehicles are hired and how the transport row and header show it. A hire takes the
 * price from the wallet, raises the profile's export limit and runs out by the game clock, so
 * these tests set the balance, hire, and then move the clock. The row's price colours are compared
 * after a frame, while other displays are brought up to date by direct calls. The number of
 * vehicles on hire decides which level is offered next, so earlier hires within a test affect the
 * later checks.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/core/Utils.h"
#include "src/economy/GameCalculations.h"
#include "src/upgrades/TransportUpgradeEntry.h"
#include "src/upgrades/TransportUpgradeMenuHeader.h"
#include "tests/common/BoughtValues.h"
#include "tests/contracts/ContractWorld.h"

namespace {

using Caramora::TransportUpgradeEntry;
using contract_tests::ContractWorld;

// One transport row with every display part, on a booted first-run game.
class TransportRowTest : public ::testing::Test {
protected:
    TransportRowTest() {
        eng::Object& rowObject = w.Test()->Scenes().Persistent().CreateObject("Row");
        // The object is switched off while the parts are attached and on again last, so the
        // component becomes active with its display fields already set.
        rowObject.SetActive(false);
        row = &rowObject.AddComponent<TransportUpgradeEntry>();
        auto text = [&](const char* name) {
            return &rowObject.CreateChild(name).AddComponent<eng::ui::Text>();
        };
        row->m_title = text("Title");
        row->m_exportText = text("Export");
        row->m_rentedText = text("Rented");
        row->m_expiryText = text("Expiry");
        row->m_hireText = text("Hire");
        // The row fills in the placeholder when it is set up; for a hire of 7 days the text
        // becomes "Hire for 7 days".
        row->m_hireText->text = "Hire for {HIRE_DAYS} days";
        row->m_priceText = text("Price");
        eng::Object& button = rowObject.CreateChild("HireButton");
        row->m_purchaseButton = &button.AddComponent<eng::ui::Button>();
        row->m_purchaseButtonImage = &button.AddComponent<eng::ui::Image>();
        row->m_purchaseButtonImage->color = kButtonColour;
        eng::Object& panel = rowObject.CreateChild("Unavailable");
        row->m_unavailablePanel = &panel;
        row->m_unavailableText = &panel.AddComponent<eng::ui::Text>();
        rowObject.SetActive(true);
    }
    void Init(const char* uid) { row->InitEntry(*w.Data().GetCopyTransportSlotUpgradeForUID(uid)); }
    double Balance() { return w.Wallet().GetCurrentStandardCurrencyAmount(); }
    // Net worth is passed back unchanged, so that only the balance moves.
    void SetBalance(double balance) { w.SetNetworthAndBalance(w.Profile().GetFactoryNetworth(), balance); }
    bool PanelShown() { return row->m_unavailablePanel->ActiveSelf(); }
    bool ButtonUsable() { return row->m_purchaseButton->interactable; }

    static constexpr eng::Color kButtonColour{0.2f, 0.6f, 0.9f, 1};
    ContractWorld w;
    TransportUpgradeEntry* row = nullptr;
};

TEST_F(TransportRowTest, AFreshRowOffersTheFirstTruck) {
    Init("UID_TRUCK1");
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(row->m_rentedText->text, "Rented: 0");
    EXPECT_EQ(row->m_expiryText->text, " - ");
    EXPECT_EQ(row->m_hireText->text, "Hire for 7 days");
    EXPECT_EQ(row->m_title->text, "Delivery Truck");
    // The text after the number is left open, since the check looks only at the start of the
    // string.
    EXPECT_EQ(row->m_exportText->text.rfind("+ 8", 0), 0u) << row->m_exportText->text;
}

// The two cases sit on either side of the limit: 7199 is refused and 7200 is enough. An unusable
// button has its image turned white, and the first case runs before the second to show that the
// original colour comes back.
TEST_F(TransportRowTest, APriceEqualToTheBalanceCanBePaid) {
    Init("UID_TRUCK1");
    const double price = 7200;
    struct Case {
        double balance;
        bool usable;
    };
    for (const Case& c : {Case{price - 1, false}, Case{price, true}}) {
        SetBalance(c.balance);
        // The row compares the price with the new balance during a frame, so without one it would
        // still show the old state.
        w.Frames(1);
        EXPECT_EQ(ButtonUsable(), c.usable) << c.balance;
        EXPECT_EQ(row->m_priceText->color,
                  c.usable ? TransportUpgradeEntry::kWhite : TransportUpgradeEntry::kRed);
        EXPECT_EQ(row->m_purchaseButtonImage->color,
                  c.usable ? kButtonColour : TransportUpgradeEntry::kWhite);
    }
    const double before = Balance();  // the frame's income is on top of the price
    row->m_purchaseButton->onClick.Invoke();
    EXPECT_DOUBLE_EQ(Balance(), before - price);
    EXPECT_EQ(row->m_rentedText->text, "Rented: 1");
    EXPECT_EQ(row->m_expiryText->text, "7d 0h 0m 0s");
}

// The first truck adds 8 for 7200 and the second 12 for 10800. They are hired an hour apart so
// that they expire at different times, and when the first one ends the second keeps its own 12
// instead of dropping to 8.
TEST_F(TransportRowTest, TheNthVehicleOnHireAddsTheNthLevelAndExpiryFreesItsPlace) {
    Init("UID_TRUCK1");
    const double start = w.Profile().GetTransportExportLimit();
    SetBalance(1e9);
    ASSERT_TRUE(row->PurchaseUpgrade());
    w.Test().Clock().Advance(3600);
    ASSERT_TRUE(row->PurchaseUpgrade());
    EXPECT_DOUBLE_EQ(w.Profile().GetTransportExportLimit(), start + 8 + 12);
    EXPECT_DOUBLE_EQ(Balance(), 1e9 - 7200 - 10800);
    // Together with the hour above this makes 604800 seconds, exactly seven days after the first
    // hire. The second still has an hour to go.
    w.Test().Clock().Advance(604800 - 3600);  // the first hire ends
    w.Frames(2);
    EXPECT_DOUBLE_EQ(w.Profile().GetTransportExportLimit(), start + 12);
    // With one truck left on hire the next index is 1, counted from zero.
    EXPECT_EQ(row->TargetUpgradeIndex(), 1);  // offered at level 2 again
    row->UpdateExpiryText();
    // Slightly less than 3600 seconds remain, and the fraction is cut off, leaving 3599 seconds.
    EXPECT_EQ(row->m_expiryText->text, "0d 0h 59m 59s");  // the two frames took part of a second
}

// Hiring past the last level used to take the price and then refuse the hire.
TEST_F(TransportRowTest, AtTheLastLevelTheHireIsRefusedBeforePaying) {
    Init("UID_TRUCK1");
    // Far more money than eight hires cost, so a refusal can only come from the number of levels.
    SetBalance(1e12);
    w.Profile().State().contractIndex = 6;  // every tier open
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(row->PurchaseUpgrade());
    w.Frames(1);
    // Read after the frame, whose income would otherwise look like a change made by the refused
    // hire.
    const double balance = Balance();
    eng::CapturingLogSink log;
    EXPECT_FALSE(row->PurchaseUpgrade());
    EXPECT_DOUBLE_EQ(Balance(), balance);
    EXPECT_EQ(w.Profile().GetLevelsOwnedOfTransportSlotUpgrade("UID_TRUCK1"), 8);
    EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "Upgrade Index Exceeds Size of Upgrades list"));
    EXPECT_FALSE(ButtonUsable());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(row->m_unavailableText->text, "Every vehicle is on hire");
    // With eight on hire the index stays at 7, the last valid one, instead of moving to 8 and past
    // the end of the list.
    EXPECT_EQ(row->TargetUpgradeIndex(), 7);
}

// Both requirements are unmet at first, but there is room for one message, and the depot comes
// first. Once it is owned the contract is named, so the row remains unavailable for a different
// reason.
TEST_F(TransportRowTest, TheMissingRailIsNamedBeforeTheMissingContract) {
    Init("UID_TRAIN1");  // needs the rail and the fourth contract
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(row->m_unavailableText->text, "Needs the rail depot");
    w.Profile().IncrementTransportDepoUpgradeLevel("UID_RAIL");
    // The eligibility is asked for directly, because no frame runs between the depot upgrade and
    // the check.
    row->UpdateUpgradeEligibility();
    EXPECT_EQ(row->m_unavailableText->text, "Needs contract level 4");
}

// Each unit takes what the larger ones leave: 259147 seconds are 2 days, then 23 hours, 59 minutes
// and 7 seconds. A time already past reads as zero, with no minus signs.
TEST(TransportRemaining, TimeSplitsIntoDaysHoursMinutesSeconds) {
    EXPECT_EQ(TransportUpgradeEntry::FormatRemaining(0), "0d 0h 0m 0s");
    EXPECT_EQ(TransportUpgradeEntry::FormatRemaining(2 * 86400 + 23 * 3600 + 59 * 60 + 7), "2d 23h 59m 7s");
    EXPECT_EQ(TransportUpgradeEntry::FormatRemaining(-5), "0d 0h 0m 0s");
}

}  // namespace

namespace {

using Caramora::TransportUpgradeMenuHeader;

// The label and colour tell which side of the limit production is on, so the number shown is the
// plain distance. The calculation behind it is signed: 5 over gives 5, and a truck that adds 8
// turns it into -3.
TEST(TransportHeader, ShowsTheDistanceToTheLimitEitherWay) {
    ContractWorld w;
    eng::Object& object = w.Test()->Scenes().Persistent().CreateObject("Header");
    auto& header = object.AddComponent<TransportUpgradeMenuHeader>();
    header.m_excessText = &object.CreateChild("Excess").AddComponent<eng::ui::Text>();
    header.m_background = &object.CreateChild("Background").AddComponent<eng::ui::Image>();
    header.m_progressBar = &object.CreateChild("Bar").AddComponent<eng::ui::Image>();
    // Production 5 above the start-up limit; then a truck (8) leaves 3 spare.
    const double limit = w.Profile().GetTransportExportLimit();
    // What the factory already makes is subtracted first. With a limit of 20 and a production of
    // 4, the amount added is 21, which gives 25.
    testing_support::AddRateOfProduction(w.Profile(),
                                         limit + 5 - Caramora::GameCalculations::CalculateFactoryROP(1));
    const double rop = Caramora::GameCalculations::CalculateFactoryROP(1);
    ASSERT_NEAR(rop, limit + 5, 1e-6);
    struct Case {
        bool hireTruck;
        double distance;
        bool over;
    };
    // The order matters: the truck of the second case is hired on top of the production set up for
    // the first.
    for (const Case& c : {Case{false, 5, true}, Case{true, 3, false}}) {
        if (c.hireTruck) w.Profile().IncrementTransportSlotUpgradeLevel("UID_TRUCK1");
        header.UpdateHeader();
        const char* label = c.over ? "STATS/HEADER/EXPORT_EXCESS" : "FULLSCREEN_MENU/TRANSPORT/SPARE";
        EXPECT_EQ(header.m_excessText->text, Orlu::Utils::TranslationOrKey(label) + ": " +
                                                 w.Wallet().ConvertCurrencyToStringShortID(c.distance));
        EXPECT_NEAR(Caramora::GameCalculations::CalculateExportExcess(), c.over ? c.distance : -c.distance, 1e-6);
        EXPECT_EQ(header.m_excessText->color,
                  c.over ? TransportUpgradeMenuHeader::kExcessRed : TransportUpgradeMenuHeader::kSpareGreen);
        EXPECT_EQ(header.m_background->color, c.over ? header.m_FillBarRed : header.m_FillBarGreen);
        // The limit is read again here because the truck has raised it. In the first case the
        // ratio is above 1, and the bar is expected to hold it uncapped.
        EXPECT_FLOAT_EQ(header.m_progressBar->fillAmount,
                        static_cast<float>(rop) / static_cast<float>(w.Profile().GetTransportExportLimit()));
    }
}

}  // namespace
