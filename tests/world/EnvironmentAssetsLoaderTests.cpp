/*
 * Checks which vehicle models the factory's surroundings get: hired transport in turn, and a
 * random car from a folder of public cars. A test hires by raising upgrade levels in the profile
 * and then sending the reload event, on which the loader rebuilds its lists from the rewritten
 * catalogue. The answers are prefab pointers, compared with what the resources return for the
 * expected path, so one path has to give the same pointer each time. Where there is no model, the
 * answer is null.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Resources.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/world/EnvironmentAssetsLoader.h"
#include "tests/contracts/ContractWorld.h"

namespace {

namespace fs = std::filesystem;
using Caramora::EnvironmentAssetsLoader;
using contract_tests::ContractWorld;
using Type = EnvironmentAssetsLoader::eTransportTypes;

constexpr const char* kBigTruck = "Buildings/Custom/Transport/TRUCK1_Big";

// The shipped transport catalogue with a bigger model from the first truck line's second level, no
// model for the first boat line, and a line of a kind the world has no road for.
void WriteCatalogue(const fs::path& dataDir) {
    std::ifstream in(eng::Resources::DefaultContentRoot() / "JsonData" / "TransportSlotUpgrades.json");
    nlohmann::json rows = nlohmann::json::parse(in);
    // New rows wait in a separate array, because appending to rows inside the loop would
    // invalidate its iterators.
    nlohmann::json extra = nlohmann::json::array();
    for (auto& row : rows) {
        if (row["UID"] == "UID_TRUCK1") {
            // Levels below 2 keep the shipped path, so a first hire of this line shows TRUCK1 and
            // a second one TRUCK1_Big. The blimp is copied after this change and differs from the
            // truck only in its UID.
            if (row["UPGRADE_LEVEL"].get<int>() >= 2) row["RESOURCE_PATH"] = kBigTruck;
            nlohmann::json blimp = row;
            blimp["UID"] = "UID_BLIMP";
            extra.push_back(blimp);
        }
        if (row["UID"] == "UID_BOAT1") row["RESOURCE_PATH"] = "";
    }
    for (auto& row : extra) rows.push_back(row);
    fs::create_directories(dataDir / "JsonData");
    std::ofstream(dataDir / "JsonData" / "TransportSlotUpgrades.json") << rows.dump(1);
}

class EnvironmentAssetsLoaderTest : public ::testing::Test {
protected:
    EnvironmentAssetsLoader& Loader() { return *w.Test()->FindObjectOfType<EnvironmentAssetsLoader>(); }
    const eng::Prefab* Model(const std::string& kind) {
        return w.Test()->GetResources().LoadPrefab("Buildings/Custom/Transport/" + kind);
    }
    // Hires in the order given, then tells the world as the transport menu does.
    void Hire(std::initializer_list<const char*> uids) {
        // A UID given twice goes up two levels. The event follows the whole loop, so the loader
        // finds all the hires in the profile.
        for (const char* uid : uids) w.Profile().IncrementTransportSlotUpgradeLevel(uid);
        Orlu::Events::EventManager::Instance().SendEvent(
            Caramora::EventNames::m_EnvironmentAssetLoaderReloadTransportData);
    }

    ContractWorld w{&WriteCatalogue};
};

TEST_F(EnvironmentAssetsLoaderTest, TheFactoryHasOneLoaderAndNoHiredVehicleOnAFirstRun) {
    EXPECT_EQ(w.Test()->FindObjectsOfType<EnvironmentAssetsLoader>().size(), 1u);
    EXPECT_TRUE(Loader().m_playerOwnedTransport.empty());  // the start-up capacity is no vehicle
    EXPECT_EQ(Loader().GetNextTruckOwned(), nullptr);
    EXPECT_EQ(Loader().GetNextTrainOwned(), nullptr);
    EXPECT_EQ(Loader().GetNextBoatOwned(), nullptr);
}

TEST_F(EnvironmentAssetsLoaderTest, HiredVehiclesOfAKindTakeTurns) {
    Hire({"UID_TRUCK1", "UID_TRUCK2", "UID_TRAIN1"});
    EnvironmentAssetsLoader& loader = Loader();
    EXPECT_EQ(loader.GetNextTruckOwned(), Model("TRUCK1"));
    EXPECT_EQ(loader.GetNextTruckOwned(), Model("TRUCK2"));
    EXPECT_EQ(loader.GetNextTruckOwned(), Model("TRUCK1"));  // round again
    EXPECT_EQ(loader.GetNextTrainOwned(), Model("TRAIN1"));
    EXPECT_EQ(loader.GetNextTrainOwned(), Model("TRAIN1"));
    EXPECT_EQ(loader.GetNextBoatOwned(), nullptr);
    Hire({"UID_TRAIN2"});  // a hire rebuilds the lists and starts every kind's turns afresh
    // Three truck calls came before, so without the restart TRUCK2 would be next.
    EXPECT_EQ(loader.GetNextTruckOwned(), Model("TRUCK1"));
    EXPECT_EQ(loader.GetNextTrainOwned(), Model("TRAIN1"));
    EXPECT_EQ(loader.GetNextTrainOwned(), Model("TRAIN2"));
}

TEST_F(EnvironmentAssetsLoaderTest, EveryVehicleOfAKindLooksLikeTheKindsHighestLevelOnHire) {
    Hire({"UID_TRUCK1"});
    EXPECT_EQ(Loader().GetNextTruckOwned(), Model("TRUCK1"));
    Hire({"UID_TRUCK1"});
    using Owned = std::vector<std::pair<std::string, Type>>;
    Owned owned;
    for (const auto& entry : Loader().m_playerOwnedTransport)
        owned.emplace_back(entry.resourcePath, entry.type);
    // Two hires give two entries, and the first has lost its level 1 look: the path follows the
    // level the line has now, not the level at which each vehicle was hired.
    EXPECT_EQ(owned, (Owned{{kBigTruck, Type::eTruck}, {kBigTruck, Type::eTruck}}));
    EXPECT_EQ(Loader().GetNextTruckOwned(), Model("TRUCK1_Big"));
    EXPECT_EQ(Loader().GetNextTruckOwned(), Model("TRUCK1_Big"));
}

TEST_F(EnvironmentAssetsLoaderTest, UnknownKindsAreSkippedAndAMissingModelKeepsItsTurnAsAbsent) {
    Hire({"UID_BLIMP", "UID_BOAT1", "UID_BOAT2"});
    // The unknown kind still takes an entry, marked invalid, but none of the three getters hands
    // it out.
    ASSERT_EQ(Loader().m_playerOwnedTransport.size(), 3u);
    EXPECT_EQ(Loader().m_playerOwnedTransport[0].type, Type::eInvalidValue);
    EXPECT_EQ(Loader().GetNextTruckOwned(), nullptr);
    EXPECT_EQ(Loader().GetNextTrainOwned(), nullptr);
    EXPECT_EQ(Loader().GetNextBoatOwned(), nullptr);  // the first boat line has no model
    EXPECT_EQ(Loader().GetNextBoatOwned(), Model("BOAT2"));
    // The turn wraps from the second boat to the first, whose missing model comes up as null again
    // instead of being passed over.
    EXPECT_EQ(Loader().GetNextBoatOwned(), nullptr);
}

// The draw is from [0, count - 1): the folder's last car never drives, unless it is the only one.
TEST_F(EnvironmentAssetsLoaderTest, APublicCarIsAnyButTheFoldersLast) {
    eng::Resources& resources = w.Test()->GetResources();
    struct Case {
        std::string folder;
        std::vector<std::string> cars;
        std::vector<std::string> drawn;
    };
    const std::string shipped = EnvironmentAssetsLoader::kCarsFolder;
    // With A, B and C the count is 3, so the draw from [0, 2) gives A or B. A lone car would leave
    // the empty range [0, 0), hence the exception for it. The last row registers nothing and uses
    // the shipped cars.
    const std::vector<Case> cases{
        // A car in a folder inside the folder is not one of its cars.
        {"Tests/ThreeCars", {"A", "A/Nested", "B", "C"}, {"Tests/ThreeCars/A", "Tests/ThreeCars/B"}},
        {"Tests/OneCar", {"Only"}, {"Tests/OneCar/Only"}},
        {"Tests/NoCars", {}, {}},
        {shipped, {}, {shipped + "/Hatchback", shipped + "/Pickup", shipped + "/Taxi"}},
    };
    for (const Case& c : cases) {
        for (const std::string& car : c.cars)
            resources.RegisterPrefab(c.folder + "/" + car, [](eng::Object&) {});
        eng::Object& object = w.Test()->Scenes().Persistent().CreateObject("Loader " + c.folder);
        auto& loader = object.AddComponent<EnvironmentAssetsLoader>();
        // The folder is set after the component is added and before the frame runs, so the loader
        // must not read it earlier than that frame.
        loader.m_carsFolder = c.folder;
        w.Frames(1);
        std::map<const eng::Prefab*, int> counts;
        // Enough draws to see each candidate: with three even chances, a given car stays away with
        // a chance of (2/3)^300, practically zero.
        for (int i = 0; i < 300; ++i) ++counts[loader.GetRandomPublicCar()];
        std::map<const eng::Prefab*, int> expected;
        for (const std::string& path : c.drawn) expected[resources.LoadPrefab(path)] = 0;
        if (c.drawn.empty()) expected[nullptr] = 0;
        ASSERT_EQ(counts.size(), expected.size()) << c.folder;
        for (const auto& [car, count] : counts) {
            EXPECT_TRUE(expected.count(car)) << c.folder;
            EXPECT_GT(count, 0) << c.folder;
        }
        w.Test()->DestroyImmediate(object);
    }
}

}  // namespace
