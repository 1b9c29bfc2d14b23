/*
 * Checks which buildings stand at the factory's markers after purchases, contract changes and a
 * move to another factory. The profile holds the levels owned, and events tell the spawners when
 * to rebuild from them, so a test raises a level first and sends the event afterwards. Buildings
 * are recognised by their object names, which are template paths ending in the level.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/contracts/ContractSystem.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/world/BuildingUpgradeSpawnManager.h"
#include "src/world/BuildingUpgradeSpawner.h"
#include "tests/contracts/ContractWorld.h"

namespace {

using contract_tests::ContractWorld;
using Names = std::vector<std::string>;

class BuildingSpawnTest : public ::testing::Test {
protected:
    // The buildings standing at the marker of `uid` (destroyed ones are gone after a frame).
    Names BuildingsAt(const std::string& uid) {
        // Replaced buildings need this frame to disappear, so the list is read after it.
        w.Frames(1);
        Names names;
        const eng::Object* parent = w.Test()->Find("BuildingMarker_" + uid + "/Building");
        // A marker that cannot be found gives a name no building has, which keeps it from passing
        // as an empty marker.
        if (!parent) return {"<no marker>"};
        for (const auto& child : parent->Children())
            if (!child->IsDestroyed()) names.push_back(child->Name());
        return names;
    }
    // The level goes up before the event is sent, because the building put up in response is the
    // one for the level owned by then.
    void Buy(const std::string& uid) {
        w.Profile().IncrementFactoryUpgradeLevel(uid);
        Orlu::Events::EventManager::Instance().SendEvent(Caramora::EventNames::m_BuildingUpgradeFinished,
                                                         uid);
    }

    ContractWorld w;
};

TEST_F(BuildingSpawnTest, EveryMarkerOfTheFactoryRegistersAndNothingStandsOnAFirstRun) {
    auto* manager = w.Test()->FindObjectOfType<Caramora::BuildingUpgradeSpawnManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->SpawnerCount(), 13u);
    EXPECT_EQ(manager->GetSpawnersFromUID("UID_DISPENSER").size(), 1u);
    EXPECT_TRUE(BuildingsAt("UID_DISPENSER").empty());
    EXPECT_TRUE(BuildingsAt("UID_RAIL").empty());
}

TEST_F(BuildingSpawnTest, APurchaseReplacesOnlyThatUpgradesBuilding) {
    Buy("UID_DISPENSER");
    EXPECT_EQ(BuildingsAt("UID_DISPENSER"), Names{"Buildings/Upgrades/DISPENSER/Level1"});
    Buy("UID_DISPENSER");
    // The whole list is compared, so a Level1 building left standing beside Level2 would fail.
    EXPECT_EQ(BuildingsAt("UID_DISPENSER"), Names{"Buildings/Upgrades/DISPENSER/Level2"});
    EXPECT_TRUE(BuildingsAt("UID_MIXER").empty());
}

TEST_F(BuildingSpawnTest, APurchaseIsCelebratedAtItsMarkerForAFewSeconds) {
    // Fireworks hang directly under the marker, beside the "Building" child, so they do not appear
    // in the list of buildings.
    const auto fireworks = [this](const std::string& uid) {
        int count = 0;
        for (const auto& child : w.Test()->Find("BuildingMarker_" + uid)->Children())
            count += child->Name() == "Firework" && !child->IsDestroyed();
        return count;
    };
    Buy("UID_DISPENSER");
    w.Frames(1);
    EXPECT_EQ(fireworks("UID_DISPENSER"), 1);
    EXPECT_EQ(fireworks("UID_MIXER"), 0);
    // A contract change rebuilds the depots without a celebration.
    Orlu::Events::EventManager::Instance().SendEvent(Caramora::EventNames::m_ContractUpgraded);
    w.Frames(1);
    EXPECT_EQ(fireworks("UID_RAIL"), 0);
    // Seconds become frames at 60 a second, with 5 to spare: a firework of 3 seconds would give
    // 185 frames.
    const int frames = static_cast<int>(Caramora::BuildingUpgradeSpawnManager::kFireworkSeconds * 60) + 5;
    w.Frames(frames);
    EXPECT_EQ(fireworks("UID_DISPENSER"), 0);
}

TEST_F(BuildingSpawnTest, AContractChangeRebuildsTheDepotsFromTheLevelsOwned) {
    w.Profile().IncrementTransportDepoUpgradeLevel("UID_RAIL");
    // Owning the depot is not enough to make it appear; it is built when the contract event
    // arrives.
    EXPECT_TRUE(BuildingsAt("UID_RAIL").empty());
    Orlu::Events::EventManager::Instance().SendEvent(Caramora::EventNames::m_ContractUpgraded);
    EXPECT_EQ(BuildingsAt("UID_RAIL"), Names{"Buildings/Transport/RAIL/Level1"});
    EXPECT_TRUE(BuildingsAt("UID_DOCK").empty());
}

TEST_F(BuildingSpawnTest, TheNextFactoryShowsEverythingOwnedOnceItIsIn) {
    Buy("UID_MIXER");
    // The contracts are taken one after another up to index 3. The second sweet is used where a
    // contract has one, otherwise the first.
    for (int index : {1, 2, 3}) {
        const auto* contract = w.Data().GetCopyContractByIndex(index);
        const std::string sweet = contract->m_sweetB.empty() ? contract->m_sweetA : contract->m_sweetB;
        Caramora::ContractSystem::SetCurrentContract(index, w.Sweet(sweet), false);
    }
    // The next factory does not load at once, so its markers can be searched only after these
    // frames.
    w.Frames(60);
    ASSERT_TRUE(w.SceneLoaded("Factory02"));
    EXPECT_EQ(BuildingsAt("UID_MIXER"), Names{"Buildings/Upgrades/MIXER/Level1"});
    // No rail is bought in this test; the level comes with the contracts set above.
    EXPECT_EQ(BuildingsAt("UID_RAIL"), Names{"Buildings/Transport/RAIL/Level1"});
}

TEST_F(BuildingSpawnTest, AMissingTemplateLeavesTheMarkerEmpty) {
    eng::Object& marker = w.Test()->Scenes().Persistent().CreateObject("Odd");
    auto& spawner = marker.AddComponent<Caramora::BuildingUpgradeSpawner>();
    // The uid is not in the catalogue, so the spawner falls back to its default path, and that
    // leads nowhere either.
    spawner.m_uidToUse = "UID_NOT_IN_THE_CATALOGUE";
    spawner.m_defaultUidToSpawn = "Buildings/Nowhere";
    w.Frames(1);
    // The sink starts after the marker's first frame, so the error it holds comes from the direct
    // call below.
    eng::CapturingLogSink log;
    spawner.CreateBuildings();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Attempted to load path Buildings/Nowhere failed"));
    EXPECT_TRUE(marker.Children().empty());
}

}  // namespace
