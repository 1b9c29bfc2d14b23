/*
 * Walks one navigation agent to a point and checks distance, heading and arrival, using long
 * frames so that each step is easy to compute.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "tests/common/TestRuntime.h"

namespace {

TEST(NavAgent, WalksToItsDestinationReportingTheDistanceLeftAndFacingTheWay) {
    testing_support::TestRuntime rt;
    eng::NavAgent* agent = nullptr;
    rt->Scenes().Register("Tests/Walk", [&](eng::Scene& s) {
        agent = &s.CreateObject("Walker").AddComponent<eng::NavAgent>();
        agent->speed = 2;
    });
    rt->Scenes().LoadScene("Tests/Walk");
    EXPECT_EQ(agent->RemainingDistance(), 0) << "no path, nothing to walk";
    agent->SetDestination({6, 3, 8});  // 10 units away on the ground; height does not count
    EXPECT_FLOAT_EQ(agent->RemainingDistance(), 10);
    // Two frames of half a second at speed 2 cover 2 of the 10 units.
    rt.Frames(2, 0.5);
    EXPECT_NEAR(agent->RemainingDistance(), 8, 1e-4);
    // Turns the forward axis, +z, by the agent's rotation. The way is (6, 8) on the ground, so its
    // unit direction is (0.6, 0.8).
    const eng::Vec3 forward = agent->transform().Rotation() * eng::Vec3{0, 0, 1};
    EXPECT_NEAR(forward.x, 0.6f, 1e-3);
    EXPECT_NEAR(forward.z, 0.8f, 1e-3);
    // Enough time for 20 units with only 8 left, so an overshoot would show.
    rt.Frames(20, 0.5);
    EXPECT_NEAR(agent->RemainingDistance(), 0, 1e-4) << "it stops on its destination, never past it";
}

}  // namespace
