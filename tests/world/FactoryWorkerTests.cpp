/*
 * Checks that the factory floor holds as many workers as the contract and the extra staff setting
 * ask for, and that each gets a look, a mood and a workstation to walk to. Changing the setting
 * replaces the workers within the two frames that follow, so tests set the number first and fetch
 * the workers from the manager afterwards. Moods are counted through a shared list of containers,
 * where a leftover from an old worker would show.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/core/GlobalController.h"
#include "src/interaction/EmoteAction.h"
#include "src/staff/EmoteStatusManager.h"
#include "src/staff/StaffManager.h"
#include "src/world/FactoryAIManager.h"
#include "src/world/FactoryWorkerAI.h"
#include "tests/contracts/ContractWorld.h"

namespace {

using Caramora::FactoryAIManager;
using Caramora::FactoryWorkerAI;

class FactoryWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Object* o = eng::Runtime::Get().Find(FactoryAIManager::kObjectName);
        manager = o ? o->GetComponent<FactoryAIManager>() : nullptr;
        // A fatal failure here keeps the test body from running with a null manager.
        ASSERT_TRUE(manager);
    }
    void ExtraStaff(int increment) {
        Caramora::GlobalController::StaffManager()->UpdateIncrement(FactoryAIManager::kAdditionalStaffUid,
                                                                    increment);
        w.Frames(2);
    }
    int HeldContainers() {
        int held = 0;
        for (const auto& c : Caramora::EmoteStatusManager::Containers()) held += c.m_isBeingUsed ? 1 : 0;
        return held;
    }

    contract_tests::ContractWorld w;
    FactoryAIManager* manager = nullptr;
};

TEST_F(FactoryWorkerTest, TheExtraStaffSliderRespawnsEveryWorkerWithFreshMoods) {
    const int contract = FactoryAIManager::ContractStaffTotal();
    EXPECT_EQ(manager->WorkerCount(), contract);
    EXPECT_EQ(HeldContainers(), contract);
    // A copy of the handle, not a reference into the list, so it outlives the respawn and turns
    // null with its worker.
    const eng::Handle<eng::Object> first = manager->Workers().front();
    ExtraStaff(2);
    EXPECT_EQ(manager->WorkerCount(), contract + 2);
    EXPECT_FALSE(first) << "every worker was replaced";
    EXPECT_EQ(HeldContainers(), contract + 2) << "the old workers' moods were released, not kept";
    // Increments add up: 2 - (contract + 5) is three below what would leave no workers, so the
    // count has to stop at zero.
    ExtraStaff(-(contract + 5));
    EXPECT_EQ(manager->WorkerCount(), 0) << "never a negative number of workers";
    EXPECT_EQ(HeldContainers(), 0);
}

TEST_F(FactoryWorkerTest, WorkersTakeTheThemesVariantsInOrderThenAtRandom) {
    // Four extra workers make the list longer than the three variants, whatever the contract
    // brings.
    ExtraStaff(4);
    std::vector<int> shown;
    for (const auto& worker : manager->Workers())
        shown.push_back(worker->GetComponent<FactoryWorkerAI>()->ShownVariant());
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0], 0);
    EXPECT_EQ(shown[1], 1);
    EXPECT_EQ(shown[2], 2);
    for (int v : shown) EXPECT_TRUE(v >= 0 && v < 3) << "past the three variants, a random one";
}

// Each worker's first stay is cut short at random (so they do not all move together), so a worker
// may be on its way at any given moment: watch every frame of a whole round instead.
TEST_F(FactoryWorkerTest, EveryWorkerWalksToAWorkstationAndStandsThere) {
    ExtraStaff(3);
    std::vector<eng::Vec3> stations;
    for (eng::Object* o : eng::Runtime::Get().FindObjectsWithTag(FactoryAIManager::kWaypointTag))
        stations.push_back(o->transform().Position());
    ASSERT_FALSE(stations.empty());
    std::set<const eng::Object*> arrived;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        w.Frames(1);
        for (const auto& worker : manager->Workers()) {
            const auto* ai = worker->GetComponent<FactoryWorkerAI>();
            if (ai->State() != FactoryWorkerAI::WorkerStates::eArrivedAtWaypoint) continue;
            const eng::Vec3 at = worker->transform().Position();
            const eng::Vec3 to = ai->CurrentWaypoint().m_position;
            // Height is left out, so only the distance along the floor counts.
            const float left = eng::Vec3{at.x - to.x, 0, at.z - to.z}.Length();
            EXPECT_LT(left, FactoryWorkerAI::kROTATE_DISTANCE_WAYPOINT_OFFSET);
            // The set keeps one entry for a worker however many frames it stands there. The staff
            // setting does not change during the loop, so no worker is replaced and counted twice.
            arrived.insert(worker.Get());
        }
    }
    EXPECT_EQ(static_cast<int>(arrived.size()), manager->WorkerCount())
        << "every worker reached a workstation";
}

}  // namespace
