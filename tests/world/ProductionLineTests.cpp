/*
 * Follows sweets from the line's pool along the belt into the packaging room, and from there as
 * crates onto a truck. The pool has a fixed size: a sweet on the belt is an active pool object,
 * and once all are out the oldest is used again. The line sends nothing until it has heard the
 * dispenser's event, so the fixture's tests rely on the world having sent it while starting. The
 * golden sweet adds the camera, whose zoom decides whether a tap pays.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/economy/GameCalculations.h"
#include "src/interaction/CameraManager.h"
#include "src/interaction/SweetAction.h"
#include "src/persistence/StatsManager.h"
#include "src/world/PackagingRoomManager.h"
#include "src/world/SweetSpawnerController.h"
#include "src/world/VehicleCrateBehaviour.h"
#include "tests/contracts/ContractWorld.h"

namespace {

using Caramora::PackagingRoomManager;
using Caramora::SweetBehaviour;
using Caramora::SweetSpawnerController;
using contract_tests::ContractWorld;

template <class T>
T* Find(const char* name) {
    // Null both when there is no such object and when the object lacks the component.
    eng::Object* o = eng::Runtime::Get().Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}

class ProductionLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        line = Find<SweetSpawnerController>(SweetSpawnerController::kObjectName);
        room = Find<PackagingRoomManager>(PackagingRoomManager::kObjectName);
        ASSERT_TRUE(line && room);
    }
    const Caramora::SweetData& Sweet() { return w.Sweet(w.Profile().CurrentSweetUID()); }

    ContractWorld w;
    SweetSpawnerController* line = nullptr;
    PackagingRoomManager* room = nullptr;
};

TEST_F(ProductionLineTest, SweetsRideTheBeltIntoThePackagingRoom) {
    ASSERT_EQ(static_cast<int>(line->Pool().size()), SweetSpawnerController::kPoolAmount);
    line->SpawnSweet(Sweet());
    EXPECT_EQ(line->SweetsOnBelt(), 1);
    // Compared with the count at the start, since the room need not be empty then.
    const int before = room->SweetCount();
    w.Test().Frames(60 * 60);  // a minute: far longer than one ride
    EXPECT_GT(room->SweetCount(), before) << "the sweet, and the timed ones after it, reached the room";
    EXPECT_LT(line->SweetsOnBelt(), 20);
}

TEST_F(ProductionLineTest, WithEverySweetOutTheOldestIsTakenOffTheBeltAndSentAgain) {
    // No frame runs in this loop, so the timer cannot send a sweet in between. The front of the
    // pool is taken as the oldest, which relies on sweets being handed out in pool order.
    for (int i = 0; i < SweetSpawnerController::kPoolAmount; ++i) line->SpawnSweet(Sweet());
    SweetBehaviour* oldest = line->Pool().front().Get();
    w.Test().Frames(1);
    const float rodeSoFar = oldest->Travelled();
    ASSERT_GT(rodeSoFar, 0);
    line->SpawnSweet(Sweet());
    EXPECT_EQ(line->SweetsOnBelt(), SweetSpawnerController::kPoolAmount);
    // Exactly zero, because no frame has run since it was sent again.
    EXPECT_EQ(oldest->Travelled(), 0) << "the oldest sweet went back to the dispenser";
    EXPECT_GT(line->Pool()[1]->Travelled(), 0) << "the others ride on";
}

TEST_F(ProductionLineTest, CratesFollowTheCountWhichNeverFallsBelowZero) {
    const int crates = room->NumOfCrates();
    ASSERT_GT(crates, 0);
    room->SweetCountChangeBy(-room->SweetCount());
    EXPECT_EQ(room->ShownCrates(), 0);
    // Sweets for one crate, rounded down: a limit of 100 with 8 crates would give 12, and 24
    // sweets would show two crates. The min below covers a room that has a single crate.
    const int per = PackagingRoomManager::kMaxSweetsForTotalCrates / crates;
    room->SweetCountChangeBy(per * 2);
    EXPECT_EQ(room->ShownCrates(), std::min(2, crates));
    room->SweetCountChangeBy(PackagingRoomManager::kMaxSweetsForTotalCrates);
    EXPECT_EQ(room->ShownCrates(), crates) << "a full room shows every crate";

    eng::Object& truck = w.Test()->Scenes().ActiveScene()->CreateObject("Truck");
    auto& load = truck.AddComponent<Caramora::VehicleCrateBehaviour>();
    // Far more loads than the room needs. The calls left over find it empty and must not take the
    // count below zero.
    for (int i = 0; i < 50; ++i) load.CollectCratesFromFactory();
    EXPECT_EQ(room->SweetCount(), 0);
    EXPECT_EQ(room->ShownCrates(), 0);
}

TEST_F(ProductionLineTest, AGoldenSweetPaysOnlyWhileTheCameraShowsTheInside) {
    // Set before the spawn, since the sweet is expected to be golden right after it, with no frame
    // in between.
    SweetBehaviour::Shared().m_spawnChance = 1;  // every sweet golden
    line->SpawnSweet(Sweet());
    SweetBehaviour* golden = nullptr;
    for (const auto& s : line->Pool())
        if (s->gameObject().ActiveSelf()) golden = s.Get();
    ASSERT_TRUE(golden && golden->IsGold());
    auto* tap = golden->gameObject().GetComponent<Caramora::SweetAction>();
    ASSERT_FALSE(tap->m_skipRayCheck) << "only golden sweets take taps";
    auto* camera = Caramora::GlobalController::CameraManager();
    camera->ForceSetOrtho(camera->m_maxOrthographicSize);
    const double before = w.Wallet().GetCurrentStandardCurrencyAmount();
    tap->OnInteract();
    EXPECT_EQ(w.Wallet().GetCurrentStandardCurrencyAmount(), before);
    EXPECT_TRUE(golden->IsGold() && golden->gameObject().ActiveSelf()) << "outside, the sweet stays golden";
    camera->ForceSetOrtho(camera->m_minOrthographicSize);
    auto& stats = Caramora::GlobalController::StatsManager()->Values();
    // A copy, because stats refers to the live values that the tap changes.
    const int taps = stats.m_goldenSweetTaps;
    tap->OnInteract();
    const double expected = Caramora::GameCalculations::CalculateAbsoluteBaseMoney(1.0f) *
                            w.Data().GetGameVar("UID_GOLD_SWEET_REWARD_MULTIPLIER");
    // The tolerance is a millionth of the reward, so it fits however large the reward is.
    EXPECT_NEAR(w.Wallet().GetCurrentStandardCurrencyAmount() - before, expected, 1e-6 * expected);
    EXPECT_EQ(stats.m_goldenSweetTaps, taps + 1);
    EXPECT_FALSE(golden->gameObject().ActiveSelf()) << "a collected sweet leaves the belt";
}

}  // namespace

TEST(ProductionLineBeforeTheDispenser, NoSweetIsSentByTheTimerOrByTaps) {
    // The dispenser announces itself before the first frame; a line that heard nothing stays still.
    ContractWorld w;
    auto* line = Find<SweetSpawnerController>(SweetSpawnerController::kObjectName);
    ASSERT_TRUE(line);
    ASSERT_TRUE(line->SpawnAllowed());
    eng::Object& fresh = w.Test()->Scenes().ActiveScene()->CreateObject("FreshLine");
    // Added after the world has started, so this line missed the announcement that the world's own
    // line heard. It refuses a direct call as well as ten seconds of its timer, until the event is
    // sent again below.
    auto& idle = fresh.AddComponent<SweetSpawnerController>();
    w.Test().Frames(2);
    EXPECT_FALSE(idle.SpawnAllowed());
    idle.SpawnSweet(w.Sweet(w.Profile().CurrentSweetUID()));
    w.Test().Frames(60 * 10);
    EXPECT_EQ(idle.SweetsOnBelt(), 0);
    Orlu::Events::EventManager::Instance().SendEvent(Caramora::EventNames::m_DispenserActivated);
    idle.SpawnSweet(w.Sweet(w.Profile().CurrentSweetUID()));
    // One sweet exactly: no frame runs after the event, so the timer adds none.
    EXPECT_EQ(idle.SweetsOnBelt(), 1);
}
