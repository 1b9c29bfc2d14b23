// Lifetime statistics and the device preferences.

#include <gtest/gtest.h>

#include <unistd.h>

#include "src/core/GlobalController.h"
#include "src/persistence/PlayerStorage.h"
#include "src/persistence/PreferencesManager.h"
#include "tests/persistence/ProfileWorld.h"

namespace {

using Caramora::DeviceSpecs;
using Caramora::PreferencesManager;
using persistence_tests::ProfileWorld;

// The amount spent counts by size whatever its sign: -50 adds 50 and 20 adds 20, so the total is
// 70, not -30.
TEST(Stats, WalletChangesCountByTheirSign) {
    ProfileWorld world;
    world.Test().Frames(1);
    Caramora::StatsManager& stats = world.Stats();
    stats.ModifyLifeTimeStandardCurrencySpent(-50);
    stats.ModifyLifeTimeStandardCurrencySpent(20);
    stats.ModifyLifeTimeStandardCurrencyEarned(50);
    EXPECT_EQ(stats.GetLifeTimeStandardCurrencySpent(), 70);
    EXPECT_EQ(stats.GetLifeTimeStandardCurrencyEarned(), 50);
    // Changes through the manager reach the profile's copy at once.
    EXPECT_EQ(world.Profile().State().stats.m_lifeTimeStandardCurrencySpent, 70);
}

// The bonus is a fraction turned into percent and cut, not rounded: 1.239 becomes 123.9 and then
// 123. The later 0.5 would be 50, which is below the record, so it changes nothing.
TEST(Stats, TheHighestEarningBonusIsWholePercentAndOnlyRises) {
    ProfileWorld world;
    world.Test().Frames(1);
    world.Stats().RecordEarningBonus(1.239);
    world.Stats().RecordEarningBonus(0.5);
    EXPECT_EQ(world.Stats().Values().m_highestEarningBonus, 123);
}

TEST(Stats, DirectCountsAreTheProfilesAndSurviveARestart) {
    ProfileWorld world;
    world.Test().Frames(1);
    // Values() hands out the live record, so a direct edit shows in the profile's state without a
    // Modify call.
    world.Stats().Values().m_goldenSweetTaps += 1;
    EXPECT_EQ(world.Profile().State().stats.m_goldenSweetTaps, 1);
    world.Test().Frames(10, 0.5);
    world.Restart();
    world.Test().Frames(1, 0.25);
    EXPECT_EQ(world.Stats().Values().m_goldenSweetTaps, 1);
    // One default frame of 1/60 s, ten frames of 0.5 s and, after the restart, one of 0.25 s. The
    // restart keeps the earlier 5 s and adds no playing time of its own.
    EXPECT_DOUBLE_EQ(world.Stats().GetTimeActivePlayed(), 1.0 / 60 + 5 + 0.25);
}

TEST(Preferences, DefaultsFollowTheDevice) {
    struct Case {
        DeviceSpecs device;
        bool lowEnd;
    };
    // Four cores, 2,900 MB of memory and 900 MB of graphics memory are enough; a step below each is not.
    for (const Case& c :
         {Case{{8, 8192, std::nullopt}, false}, Case{{3, 8192, std::nullopt}, true},
          Case{{4, 8192, std::nullopt}, false}, Case{{8, 2800, std::nullopt}, true},
          Case{{8, 2899, std::nullopt}, true}, Case{{8, 2900, std::nullopt}, false},
          Case{{8, 8192, 512.0}, true}, Case{{8, 8192, 899.0}, true}, Case{{8, 8192, 900.0}, false}}) {
        testing_support::TestRuntime rt;
        Orlu::PlayerStorage::Load();
        PreferencesManager prefs(c.device);
        EXPECT_EQ(prefs.IsLowEnd(), c.lowEnd);
        EXPECT_EQ(prefs.Shadows(), !c.lowEnd);
        EXPECT_EQ(prefs.PostFx(), !c.lowEnd);
        EXPECT_FLOAT_EQ(prefs.MusicVolume(), 0.2f);
        EXPECT_FLOAT_EQ(prefs.SFXVolume(), 0.7f);
        EXPECT_TRUE(prefs.FpsLock());
        prefs.ApplyGraphicsSettings();
        EXPECT_EQ(prefs.LastApplied(), (PreferencesManager::GraphicsSettings{30, 0, !c.lowEnd, !c.lowEnd}));
    }
}

TEST(Preferences, ChangesAreStoredAndApplied) {
    testing_support::TestRuntime rt;
    Orlu::PlayerStorage::Load();
    PreferencesManager prefs(DeviceSpecs{3, 8192, std::nullopt});
    std::vector<PreferencesManager::GraphicsSettings> applied;
    prefs.SetGraphicsSink([&](const auto& s) { applied.push_back(s); });
    prefs.SetShadows(true);
    prefs.SetFpsLock(false);
    prefs.SetMusicVolume(0.5f);
    // Shadows and the FPS lock each push settings to the sink. The music volume is not a graphics
    // setting, so the third change adds no entry.
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied.back(), (PreferencesManager::GraphicsSettings{60, 1, true, false}));
    prefs.Save();
    // Emptying the store in memory before loading means the values checked below can only come
    // from the saved file.
    Orlu::PlayerStorage::DeleteAll();
    Orlu::PlayerStorage::Load();
    PreferencesManager again(DeviceSpecs{3, 8192, std::nullopt});
    EXPECT_FLOAT_EQ(again.MusicVolume(), 0.5f);
    // Shadows are off by default on this 3-processor device, so true proves that the stored choice
    // beats the default.
    EXPECT_TRUE(again.Shadows());
    again.ResetMusicVolume();
    EXPECT_FLOAT_EQ(again.MusicVolume(), 0.2f);
}

TEST(Preferences, TheLowEndTestReadsThisMachine) {
    const DeviceSpecs here = DeviceSpecs::OfThisMachine();
    EXPECT_EQ(here.processorCount, static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_GT(here.systemMemoryMb, 0);
    const bool expected = here.processorCount < 4 || here.systemMemoryMb < 2900;
    ProfileWorld world;
    ASSERT_NE(Caramora::PreferencesManager::Current(), nullptr);
    EXPECT_EQ(Caramora::PreferencesManager::Current()->IsLowEnd(), expected);
}

}  // namespace
