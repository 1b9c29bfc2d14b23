/*
 * Checks which sweets the next contract offers, given the current contract and the sweet now being
 * made. The position of that sweet among the current contract's three decides which positions of
 * the next contract are looked at. A capturing log sink lets the tests count and read the errors
 * reported on the way.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "src/data/Contract.h"
#include "src/economy/SweetChoices.h"

namespace {

using Caramora::Contract;
using Caramora::SweetChoices;
using Offer = std::vector<std::string>;

Contract Sweets(std::string a, std::string b, std::string c) {
    Contract contract;
    contract.m_sweetA = std::move(a);
    contract.m_sweetB = std::move(b);
    contract.m_sweetC = std::move(c);
    return contract;
}

TEST(SweetChoices, TheNextContractOffersTheBranchesOfTheCurrentSlot) {
    const Contract current = Sweets("A1", "B1", "C1");
    const Contract twoWay = Sweets("A2", "", "C2");
    EXPECT_EQ(SweetChoices::CalculateAvailableSweetChoices(Sweets("", "B2", ""), current, "A1"), Offer{"B2"});
    EXPECT_EQ(SweetChoices::CalculateAvailableSweetChoices(twoWay, current, "A1"), Offer{"A2"});
    // B1 sits in the middle position, so both neighbours are offered, in the order A then C.
    EXPECT_EQ(SweetChoices::CalculateAvailableSweetChoices(twoWay, current, "B1"), (Offer{"A2", "C2"}));
    EXPECT_EQ(SweetChoices::CalculateAvailableSweetChoices(twoWay, current, "C1"), Offer{"C2"});
    eng::CapturingLogSink log;
    // X matches none of A1, B1 and C1; both side branches are still returned, along with exactly
    // one error.
    EXPECT_EQ(SweetChoices::CalculateAvailableSweetChoices(twoWay, current, "X"), (Offer{"A2", "C2"}));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

TEST(SweetChoices, AMissingBranchIsNamedInTheLog) {
    eng::CapturingLogSink log;
    SweetChoices::CalculateAvailableSweetChoices(Sweets("A2", "", ""), Sweets("A1", "", "C1"), "A1");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "SweetChoiceC isn't valid!"));
    EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "SweetChoiceA isn't valid!"));
    // The sink keeps earlier entries, so the check that A was not reported has to come before this
    // call.
    SweetChoices::CalculateAvailableSweetChoices(Sweets("", "", "C2"), Sweets("A1", "", "C1"), "C1");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "SweetChoiceA isn't valid!"));
}

}  // namespace
