/*
 * Changes contracts in a fully booted game and checks what that leaves in the profile, the event
 * counts and the loaded scenes. Fixture tests start from their own ContractWorld and take
 * contracts through TakeNext or by calling SetCurrentContract directly. Profile values are written
 * by the change itself, while scene swaps need frames to finish, so tests step frames before they
 * look at scenes. The later tests check the purchase limits and the JSON that PlayStateReport
 * writes from the same kind of world.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "src/contracts/ContractSystem.h"
#include "src/contracts/PlayStateReport.h"
#include "tests/contracts/ContractWorld.h"

namespace {

using Caramora::ContractSystem;
using Caramora::SweetData;
using contract_tests::ContractWorld;
using Path = std::vector<std::string>;

// Keeps the order of the offer, so comparing the result with a Path checks the order as well as
// the content.
std::vector<std::string> Uids(const std::vector<const SweetData*>& sweets) {
    std::vector<std::string> uids;
    for (const SweetData* sweet : sweets) uids.push_back(sweet->m_uid);
    return uids;
}

class ContractSystemTest : public ::testing::Test {
protected:
    // Takes the next contract the way the popup does, on the given sweet.
    void TakeNext(const std::string& sweet) {
        // The profile index picks the current contract, and the unlock index of that contract is
        // the one to take: a player at index 0 ends at index 1.
        const int next = w.Data().GetCopyContractByIndex(w.Profile().GetContractIndex())->GetUnlockIndex();
        ContractSystem::SetCurrentContract(next, w.Sweet(sweet), false);
    }
    int Depot(const char* uid) { return w.Profile().GetLevelsOwnedOfTransportDepoUpgrade(uid); }

    ContractWorld w;
};

TEST_F(ContractSystemTest, TakingTheNextContractInTheSameFactoryKeepsTheScene) {
    // Boot has already sent this event, so the test compares with the count so far and not with
    // zero.
    const int loadsBefore = w.Report().EventCount("FactorySceneLoaded");
    TakeNext("UID_STRAWBERRYCHEW");
    w.Frames(30);
    EXPECT_EQ(w.Profile().GetContractIndex(), 1);
    EXPECT_EQ(w.Profile().CurrentSweetUID(), "UID_STRAWBERRYCHEW");
    EXPECT_EQ(w.Profile().GetSelectedSweetUids(), Path{"UID_STRAWBERRYCHEW"});
    EXPECT_DOUBLE_EQ(w.Profile().GetContractROP(), w.Sweet("UID_STRAWBERRYCHEW").m_ropIncrease);
    EXPECT_EQ(w.Report().EventCount("ContractUpgraded"), 1);
    EXPECT_EQ(w.Report().EventCount("FactorySceneLoaded"), loadsBefore);
    EXPECT_TRUE(w.SceneLoaded("Factory01"));
}

TEST_F(ContractSystemTest, MovingToTheNextFactorySwapsTheSceneAndGrantsTheTiersDepots) {
    TakeNext("UID_STRAWBERRYCHEW");
    TakeNext("UID_TOFFEE");
    // Read before the third change, so the rail has to come from the fourth contract and not from
    // the two before it.
    EXPECT_EQ(Depot("UID_RAIL"), 0);
    TakeNext("UID_FUDGE");  // the fourth contract lives in the second factory and brings the rail
    w.Frames(60);
    EXPECT_EQ(Depot("UID_RAIL"), 1);
    EXPECT_EQ(Depot("UID_DOCK"), 0);
    EXPECT_FALSE(w.SceneLoaded("Factory01"));
    EXPECT_TRUE(w.SceneLoaded("Factory02"));
    // One comes from boot and one from the swap, so the two changes inside the first factory must
    // not have rebuilt anything.
    EXPECT_EQ(w.Report().EventCount("BuildingSpawnerCreateAllBuildings"), 2);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments; a Path of one element does without them.
    EXPECT_EQ(w.Profile().GetSelectedSweetUids(), (Path{"UID_STRAWBERRYCHEW", "UID_TOFFEE", "UID_FUDGE"}));
}

TEST_F(ContractSystemTest, AForcedChangeRebuildsThePathAndTheDepotsAndReloadsTheFactory) {
    // Two levels owned beforehand tell a reset from an addition: keeping them would leave 2 and
    // adding the grant would give 3, while clearing first gives 1.
    w.Profile().IncrementTransportDepoUpgradeLevel("UID_RAIL");
    w.Profile().IncrementTransportDepoUpgradeLevel("UID_RAIL");
    const int loadsBefore = w.Report().EventCount("FactorySceneLoaded");
    ContractSystem::SetCurrentContract(9, w.Sweet("UID_BONBON"), true);  // tier 10, fourth factory
    w.Frames(60);
    EXPECT_EQ(w.Profile().GetContractIndex(), 9);
    // No contract was taken before, so the nine entries ahead of the given sweet have to be filled
    // in by the forced change itself.
    EXPECT_EQ(w.Profile().GetSelectedSweetUids().size(), 10u);
    EXPECT_EQ(w.Profile().GetSelectedSweetUids().back(), "UID_BONBON");
    EXPECT_EQ(Depot("UID_RAIL"), 1);  // cleared, then granted once
    EXPECT_EQ(Depot("UID_DOCK"), 1);
    EXPECT_EQ(w.Report().EventCount("FactorySceneLoaded"), loadsBefore + 1);
    EXPECT_TRUE(w.SceneLoaded("Factory04"));
}

TEST_F(ContractSystemTest, AnIndexPastTheTableChangesNothing) {
    // Created after the fixture has booted, so errors logged during boot cannot add to the count
    // of one.
    eng::CapturingLogSink log;
    ContractSystem::SetCurrentContract(w.Data().GetNumberOfTierUnlocks(), w.Sweet("UID_TOFFEE"), false);
    EXPECT_EQ(w.Profile().GetContractIndex(), 0);
    EXPECT_TRUE(w.Profile().GetSelectedSweetUids().empty());
    EXPECT_EQ(w.Report().EventCount("ContractUpgraded"), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

TEST_F(ContractSystemTest, TheOfferFollowsThePlayersBranch) {
    // Reads the profile index again at each call, so the same lambda asks about contract 1 first
    // and about contract 2 after the purchase.
    auto offerOfNext = [&] {
        return Uids(w.Data()
                        .GetCopyContractByIndex(w.Profile().GetContractIndex() + 1)
                        ->CalculateAvailableSweetChoices());
    };
    EXPECT_EQ(offerOfNext(), (Path{"UID_STRAWBERRYCHEW", "UID_LEMONSHERBET"}));
    TakeNext("UID_LEMONSHERBET");
    EXPECT_EQ(offerOfNext(), Path{"UID_TOFFEE"});
}

// The notification and the top-bar cue must not show before the popup would let the purchase
// through with money to spare: both limits are strict.
TEST_F(ContractSystemTest, MeetsPurchaseRequirementsIsStrictOnNetWorthAndPrice) {
    const Caramora::Contract& next = *w.Data().GetCopyContractByIndex(1);
    const double requirement = next.m_factoryValueRequirement;
    // Either sweet on offer will do for the purchase, so the cheaper one sets the limit for the
    // balance.
    const double cheapest =
        std::min(w.Sweet("UID_STRAWBERRYCHEW").m_scCost, w.Sweet("UID_LEMONSHERBET").m_scCost);
    struct Case {
        double networth, balance;
        bool meets;
    };
    // Both failing rows put one value exactly on its limit and the other one unit above, so a
    // comparison that accepted equality would show up in its own row. The last row lifts both by
    // one and passes.
    for (const Case& c : {Case{requirement, cheapest + 1, false}, Case{requirement + 1, cheapest, false},
                          Case{requirement + 1, cheapest + 1, true}}) {
        w.SetNetworthAndBalance(c.networth, c.balance);
        EXPECT_EQ(next.MeetsPurchaseRequirements(), c.meets) << c.networth << " / " << c.balance;
    }
}

}  // namespace

namespace {

TEST(PlayStateReport, AHeadlessRunSeesTheProgress) {
    ContractWorld w;
    w.Profile().IncrementFactoryUpgradeLevel("UID_MIXER");
    w.SetNetworthAndBalance(0, 1e9);
    w.Profile().IncrementTransportSlotUpgradeLevel("UID_TRUCK1");
    w.Profile().IncrementTransportSlotUpgradeLevel("UID_TRUCK1");
    ContractSystem::SetCurrentContract(1, w.Sweet("UID_LEMONSHERBET"), false);
    nlohmann::json state;
    Caramora::PlayStateReport::Write(state);
    EXPECT_EQ(state["factoryUpgradesOwned"], (nlohmann::json{{"UID_MIXER", 1}}));
    EXPECT_EQ(state["transportOnHire"], (nlohmann::json{{"UID_TRUCK1", 2}}));
    // Braces around a lone string make a one-element JSON array, while the nested name and number
    // pairs above make objects.
    EXPECT_EQ(state["sweetPath"], (nlohmann::json{"UID_LEMONSHERBET"}));
    EXPECT_EQ(state["loadedFactory"], "Factory01");
    // The key has to hold an empty array: a missing key would read as null and fail the
    // comparison.
    EXPECT_EQ(state["openMenus"], nlohmann::json::array());
}

}  // namespace
