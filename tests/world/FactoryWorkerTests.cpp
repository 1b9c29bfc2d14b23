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
        ASSERT_TRUE(manager);
    }
    void ExtraStaff(int increment) {
        Caramora::GlobalController::StaffManager()->UpdateIncrement(FactoryAIManager::kAdditionalStaffUid, increment);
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
    const eng::Handle<eng::Object> first = manager->Workers().front();
    ExtraStaff(2);
    EXPECT_EQ(manager->WorkerCount(), contract + 2);
    EXPECT_FALSE(first) << "every worker was replaced";
    EXPECT_EQ(HeldContainers(), contract + 2) << "the old workers' moods were released, not kept";
    ExtraStaff(-(contract + 5));
    EXPECT_EQ(manager->WorkerCount(), 0) << "never a negative number of workers";
    EXPECT_EQ(HeldContainers(), 0);
}

TEST_F(FactoryWorkerTest, WorkersTakeTheThemesVariantsInOrderThenAtRandom) {
    ExtraStaff(4);
    std::vector<int> shown;
    for (const auto& worker : manager->Workers()) shown.push_back(worker->GetComponent<FactoryWorkerAI>()->ShownVariant());
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0], 0);
    EXPECT_EQ(shown[1], 1);
    EXPECT_EQ(shown[2], 2);
    for (int v : shown) EXPECT_TRUE(v >= 0 && v < 3) << "past the three variants, a random one";
}

TEST_F(FactoryWorkerTest, WorkersWalkToWorkstationsAndArrive) {
    w.Frames(60 * 6);
    int arrived = 0;
    for (const auto& worker : manager->Workers())
        arrived += worker->GetComponent<FactoryWorkerAI>()->State() == FactoryWorkerAI::WorkerStates::eArrivedAtWaypoint;
    EXPECT_GT(arrived, 0);
}

}  // namespace
