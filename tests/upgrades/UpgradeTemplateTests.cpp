/*
 * Builds the transport row and header from their templates and hires a truck through the row's
 * named button, so a display part left unconnected in a template shows up as a wrong text or a
 * failed press.
 */
#include <gtest/gtest.h>

#include "src/economy/GameCalculations.h"
#include "src/scenes/UpgradeRowPrefabs.h"
#include "src/upgrades/TransportUpgradeEntry.h"
#include "src/upgrades/TransportUpgradeMenuHeader.h"
#include "tests/upgrades/UpgradeRowWorld.h"

namespace {

using Caramora::UpgradeRowPrefabs;
using upgrade_tests::UpgradeRowWorld;

// The transport templates hand every display part to their components: a player can read the row
// and the header and hire through the button by its name.
TEST(TransportTemplates, TheRowAndTheHeaderShowAndHireThroughTheirParts) {
    UpgradeRowWorld w;
    eng::Object& header = w.Make(UpgradeRowPrefabs::kTransportUpgradeMenuHeader, "TransportHeader");
    eng::Object& row = w.Make(UpgradeRowPrefabs::kTransportUpgradeEntry, "TransportRow");
    auto& entry = *row.GetComponent<Caramora::TransportUpgradeEntry>();
    // The template holds no particular vehicle; this call ties the row to the truck before its
    // texts are read.
    entry.InitEntry(*w.Data().GetCopyTransportSlotUpgradeForUID("UID_TRUCK1"));
    EXPECT_EQ(entry.m_title->text, "Delivery Truck");
    EXPECT_EQ(entry.m_hireText->text, "Hire for 7 days");
    EXPECT_EQ(entry.m_rentedText->text, "Rented: 0");
    EXPECT_EQ(entry.m_expiryText->text, " - ");
    EXPECT_FALSE(UpgradeRowWorld::Shown(row, "UnavailablePanel"));
    const double limit = w.Profile().GetTransportExportLimit();
    // The expected text is worked out anew at each call, so after the hire it includes the raised
    // limit.
    const auto rateText = [&] {
        return w.Wallet().ConvertCurrencyToStringShortID(Caramora::GameCalculations::CalculateFactoryROP(1)) +
               " / " + w.Wallet().ConvertCurrencyToStringShortID(w.Profile().GetTransportExportLimit());
    };
    auto& headerParts = *header.GetComponent<Caramora::TransportUpgradeMenuHeader>();
    EXPECT_EQ(headerParts.m_exportRateText->text, rateText());

    w.SetBalance(1e6);
    // The row needs a frame to notice the new balance and make its button usable.
    w.Frames(1);
    std::string refusal;
    ASSERT_TRUE(w.Press(row, "HireButton", &refusal)) << refusal;
    EXPECT_EQ(entry.m_rentedText->text, "Rented: 1");
    EXPECT_GT(w.Profile().GetTransportExportLimit(), limit);
    // No frame runs after the press, so the header must have been updated by the hire itself.
    EXPECT_EQ(headerParts.m_exportRateText->text, rateText());
}

}  // namespace
