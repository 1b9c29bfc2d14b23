// The traffic around the factory: a hired truck that stops at the factory, loads, takes its crates
// and leaves by the end of its route; the train's crossing; the crossroads' lights.

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "src/world/AgentSpawner.h"
#include "src/world/EnvironmentManager.h"
#include "src/world/IntersectionController.h"
#include "src/world/PackagingRoomManager.h"
#include "src/world/TrainCrossingController.h"
#include "src/world/TruckBehaviour.h"
#include "src/world/WaypointManager.h"
#include "src/world/WaypointNode.h"
#include "tests/common/TestRuntime.h"
#include "tests/world/FixedSceneryRandom.h"

namespace {

using Caramora::AgentSpawner;
using Caramora::EnvironmentManager;
using Caramora::IntersectionController;
using Caramora::PackagingRoomManager;
using Caramora::TrainCrossingController;
using Caramora::TruckBehaviour;
using Caramora::WaypointManager;
using Caramora::WaypointNode;
using Caramora::WorldServices;
using testing_support::TestRuntime;
using Type = Caramora::Node::WaypointNodeType;
using Kind = EnvironmentManager::VehicleKind;

// A road along x with a point every 10 units: the vehicle stops at the second and leaves at the last.
class TrafficTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt->Scenes().Register("Tests/Traffic", [this](eng::Scene& s) {
            room = &s.CreateObject(PackagingRoomManager::kObjectName).AddComponent<PackagingRoomManager>();
            eng::Object& road = s.CreateObject("Road");
            const Type types[] = {Type::Normal, Type::Response, Type::Decision, Type::End};
            for (int i = 0; i < 4; ++i) {
                eng::Object& p = road.CreateChild("P" + std::to_string(i));
                p.transform().localPosition = {10.0f * static_cast<float>(i), 0, 0};
                p.AddComponent<WaypointNode>().m_NodeType = types[i];
            }
            auto& route = road.AddComponent<WaypointManager>();
            route.nodeProximityDistance = 0.3f;
            for (const auto& p : road.Children()) route.waypointNodes.emplace_back(*p);
            spawner = &road.AddComponent<AgentSpawner>();
            spawner->m_SpawnByDefault = false;
            WorldServices services;
            services.random = &random;
            services.gameVar = [](const char*, float fallback) { return fallback; };
            services.staffModifier = [](auto, const char*) { return 0.0f; };
            services.utcNow = [] { return TestRuntime::StartTime(); };
            environment = &s.CreateObject("EnvironmentManager").AddComponent<EnvironmentManager>(services);
            crossing = &s.CreateObject("Crossing").AddComponent<TrainCrossingController>();
            environment->m_crossing = crossing;
            environment->m_TruckAgentSpawner = spawner;
            for (auto& v : environment->m_vehicleSettings) v.minSpeed = v.maxSpeed = 10;
        });
        rt->Scenes().LoadScene("Tests/Traffic");
        rt.Frames(1);
    }
    eng::Object* Send(Kind kind) {
        static const eng::Prefab kModel = [](eng::Object& root) { root.CreateChild("Load"); };
        return environment->Send(spawner, &kModel, kind);
    }
    void Seconds(double seconds) { rt.Frames(static_cast<int>(seconds / 0.02) + 1, 0.02); }
    int OnRoad() const { return environment->VehiclesInWorld()[static_cast<std::size_t>(Kind::Truck)]; }

    TestRuntime rt;
    testing_support::FixedSceneryRandom random;
    PackagingRoomManager* room = nullptr;
    AgentSpawner* spawner = nullptr;
    EnvironmentManager* environment = nullptr;
    TrainCrossingController* crossing = nullptr;
};

TEST_F(TrafficTest, AHiredTruckLoadsAtTheFactoryTakesItsCratesAndLeavesAtTheRoadsEnd) {
    room->SweetCountChangeBy(25);
    eng::Handle<eng::Object> truck = Send(Kind::Truck);
    ASSERT_TRUE(truck);
    auto* behaviour = truck->GetComponent<TruckBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_FALSE(truck->FindChild("Body/Load")->ActiveSelf());
    Seconds(1.1);  // 10 units at 10 a second: at the factory
    EXPECT_TRUE(behaviour->Loading());
    EXPECT_EQ(room->SweetCount(), 25);
    Seconds(1.5);  // still within its 2 seconds of loading
    EXPECT_EQ(room->SweetCount(), 25);
    EXPECT_NEAR(truck->transform().Position().x, 10, 0.5);
    Seconds(0.7);
    EXPECT_EQ(room->SweetCount(), 15);
    EXPECT_TRUE(behaviour->Loaded());
    EXPECT_TRUE(truck->FindChild("Body/Load")->ActiveSelf());
    Seconds(1.2);
    EXPECT_GT(truck->transform().Position().x, 15);
    EXPECT_EQ(OnRoad(), 1);
    Seconds(2.5);  // past the end point: taken off the road and destroyed
    EXPECT_FALSE(truck);
    EXPECT_EQ(OnRoad(), 0);
    EXPECT_EQ(room->SweetCount(), 15);
}

TEST_F(TrafficTest, TheCrossingIsDownWhileATrainLeavesAndHoldsTheRoadUntilItRises) {
    auto* hold = rt->Scenes().ActiveScene()->Find("Road/P2")->GetComponent<WaypointNode>();
    crossing->m_ExternalEnvironmentEventTrainCrossing.AddListener(
        [hold](bool down) { hold->PauseStatusUpdate(down); });
    room->SweetCountChangeBy(30);
    ASSERT_TRUE(Send(Kind::Train));
    Seconds(2.9);  // at the factory from 1 second on, loading for 2
    EXPECT_FALSE(crossing->TrainIncoming());
    EXPECT_EQ(room->SweetCount(), 30);
    Seconds(0.3);  // loaded: the crates go, the crossing comes down
    EXPECT_EQ(room->SweetCount(), 20);
    EXPECT_TRUE(crossing->TrainIncoming());
    EXPECT_TRUE(hold->PauseStatus);
    Seconds(5.1);
    EXPECT_TRUE(crossing->TrainIncoming());
    Seconds(0.4);  // 5.5 seconds after it left
    EXPECT_FALSE(crossing->TrainIncoming());
    EXPECT_FALSE(hold->PauseStatus);
}

TEST_F(TrafficTest, ABoatMoorsForTwoSecondsAndTakesNoCrates) {
    room->SweetCountChangeBy(30);
    eng::Handle<eng::Object> boat = Send(Kind::Boat);
    Seconds(1.1 + 1.8);
    EXPECT_NEAR(boat->transform().Position().x, 10, 0.5);
    Seconds(0.4);
    EXPECT_GT(boat->transform().Position().x, 10.5);
    EXPECT_EQ(room->SweetCount(), 30);
}

// The lights: east-west green at first; every 6 seconds the green side turns red, and a second
// later the other side gets green and the routes hear of it.
TEST(Intersection, GreenChangesSidesEverySixSecondsAfterASecondOfRedBothWays) {
    TestRuntime rt;
    rt->Scenes().Register("Tests/Lights", [](eng::Scene& s) {
        s.CreateObject("Lights").AddComponent<IntersectionController>();
    });
    rt->Scenes().LoadScene("Tests/Lights");
    auto* lights = rt->FindObjectOfType<IntersectionController>();
    std::vector<std::pair<bool, bool>> heard;  // (north-south, east-west) as the events said
    bool ns = false;
    lights->m_ExternalEnvironmentEventNorthSouthLights.AddListener([&ns](bool on) { ns = on; });
    lights->m_ExternalEnvironmentEventEastWestLights.AddListener(
        [&](bool on) { heard.emplace_back(ns, on); });
    struct Step {
        float dt;
        bool northSouth, eastWest;
        std::size_t events;
    };
    const Step steps[] = {
        {5.9f, false, true, 0},    // east-west still green
        {0.15f, false, false, 0},  // six seconds: east-west red, nobody green yet
        {1.0f, false, false, 0},   // a second of red is not more than a second
        {0.05f, true, false, 1},   // north-south green
        {5.9f, true, false, 1},   {0.15f, false, false, 1}, {1.1f, false, true, 2},  // and back
    };
    for (const Step& s : steps) {
        lights->Advance(s.dt);
        EXPECT_EQ(lights->IsNorthSouthLightOn(), s.northSouth);
        EXPECT_EQ(lights->IsEastWestLightOn(), s.eastWest);
        EXPECT_EQ(heard.size(), s.events);
    }
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
}

}  // namespace
