/*
 * Drives agents along a short route in physics steps and checks what each type of point does to
 * them: pass on, remove, hold while paused, or hold until released. Build makes the route and has
 * to come first, since Agent places its car on that route. Points lie 5 units apart and speeds are
 * fixed, so the travel times follow from simple division.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "src/world/WaypointManager.h"
#include "src/world/WaypointNode.h"
#include "tests/common/TestRuntime.h"

namespace {

using Caramora::Node;
using Caramora::WaypointAgent;
using Caramora::WaypointManager;
using Caramora::WaypointNode;
using testing_support::TestRuntime;
using Type = Node::WaypointNodeType;

// A straight route along x: one point every 5 units, of the given types.
class WaypointTest : public ::testing::Test {
protected:
    void Build(std::vector<Type> types, bool looping = false) {
        // The scene builder captures the arguments of Build by reference, so it may run only while
        // Build does. The LoadScene call below runs it in time; loading this scene again later
        // would read arguments that are gone.
        rt->Scenes().Register("Tests/Route", [&](eng::Scene& s) {
            eng::Object& routeObject = s.CreateObject("Route");
            for (std::size_t i = 0; i < types.size(); ++i) {
                eng::Object& point = s.CreateObject("Point" + std::to_string(i));
                point.transform().localPosition = {5.0f * static_cast<float>(i), 0, 0};
                point.AddComponent<WaypointNode>().m_NodeType = types[i];
                points.push_back(&point);
            }
            route = &routeObject.AddComponent<WaypointManager>();
            route->looping = looping;
            for (eng::Object* p : points) route->waypointNodes.emplace_back(*p);
        });
        rt->Scenes().LoadScene("Tests/Route");
    }
    // Returns a handle, so that a test can see the agent's destruction as a null handle.
    eng::Handle<WaypointAgent> Agent(float speed = 10) {
        eng::Object& car = rt->Scenes().ActiveScene()->CreateObject("Car");
        auto& agent = car.AddComponent<WaypointAgent>();
        // Equal limits leave one possible speed, which makes arrival times predictable.
        agent.minAgentSpeed = agent.maxAgentSpeed = speed;
        EXPECT_TRUE(route->AddEntity(car));
        return &agent;
    }
    // Enough physics steps (20 ms each) for `seconds` of travel.
    void Seconds(double seconds) { rt.Frames(static_cast<int>(seconds / 0.02) + 1, 0.02); }

    TestRuntime rt;
    WaypointManager* route = nullptr;
    std::vector<eng::Object*> points;
};

TEST_F(WaypointTest, ALoopingRouteStartsOverAndAnotherRouteLetsTheAgentGo) {
    Build({Type::Normal, Type::Normal, Type::Normal}, /*looping=*/true);
    auto looping = Agent();
    Seconds(1.2);  // 10 units: the last point, and on to the first
    ASSERT_TRUE(looping);
    EXPECT_EQ(looping->CurrentIndex(), 0);
    EXPECT_EQ(route->AgentQuantity(), 1);

    route->looping = false;
    Seconds(2.5);  // back to the first point, then along the route to its end
    EXPECT_FALSE(looping) << "past the last point of a route that does not loop, the agent is destroyed";
    Seconds(3);  // the clean-up waits 2.5 s
    EXPECT_EQ(route->AgentQuantity(), 0);
}

TEST_F(WaypointTest, AnEndPointRemovesTheAgent) {
    Build({Type::Normal, Type::End, Type::Normal});
    auto agent = Agent();
    // 8 units of travel: beyond the end point at 5 but short of the point at 10, so only the end
    // point can have removed the agent.
    Seconds(0.8);
    EXPECT_FALSE(agent);
}

TEST_F(WaypointTest, APausedDecisionPointHoldsEveryAgentAndReleasesThemAllInOneStep) {
    Build({Type::Normal, Type::Decision, Type::Normal, Type::Normal});
    points[1]->GetComponent<WaypointNode>()->PauseStatusUpdate(true);
    // At these speeds they reach the point after about 0.5, 0.33 and 0.25 seconds, so all three
    // are held well before the two seconds are over.
    std::vector<eng::Handle<WaypointAgent>> queue{Agent(10), Agent(15), Agent(20)};
    Seconds(2);
    for (const auto& agent : queue) {
        EXPECT_TRUE(agent->GetPausedOnNode());
        EXPECT_EQ(agent->CurrentIndex(), 1);
    }
    points[1]->GetComponent<WaypointNode>()->PauseStatusUpdate(false);
    rt.Frames(1, 0.02);
    for (const auto& agent : queue) {
        EXPECT_FALSE(agent->GetPausedOnNode());
        EXPECT_EQ(agent->CurrentIndex(), 2) << "each agent moves on in the first step after the switch";
    }
}

TEST_F(WaypointTest, AResponsePointHoldsUntilReleased) {
    Build({Type::Normal, Type::Response, Type::Normal});
    auto truck = Agent();
    Seconds(2);
    EXPECT_TRUE(truck->GetWaitingForResponse());
    EXPECT_NEAR(truck->transform().Position().x, 5, 0.01);
    truck->Release();
    Seconds(0.3);
    EXPECT_FALSE(truck->GetWaitingForResponse());
    EXPECT_GT(truck->transform().Position().x, 5.5f);
}

TEST_F(WaypointTest, ALostPointSendsAgentsToTheFollowingOne) {
    Build({Type::Normal, Type::Normal, Type::Normal});
    // The vector holds plain pointers, so points[1] must not be used after this. The route's entry
    // stays in place and lookups pass over it.
    rt->DestroyImmediate(*points[1]);
    ASSERT_EQ(route->GetNodeByIndex(1), &route->waypointNodes[2]);
    auto agent = Agent();
    Seconds(0.3);  // at the first point: the next target is the point after the lost one
    EXPECT_NEAR(agent->CurrentTarget().Position().x, 10, 1e-4);
}

}  // namespace
