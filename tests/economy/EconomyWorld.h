#pragma once
// A small running factory for economy tests: the registry, the bus, the shipped tables, a profile,
// the statistics, the wallet, staff, accidents, boosts, the menu stack and the tap controller, in one
// scene of a test runtime. Restart() relaunches on the same data folder some time later.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "src/boosts/BoostsManager.h"
#include "src/data/DataManager.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/RandomRewardsController.h"
#include "src/interaction/ISweetSpawner.h"
#include "src/interaction/TapController.h"
#include "src/persistence/ProfileManager.h"
#include "src/persistence/StatsManager.h"
#include "src/staff/AccidentManager.h"
#include "src/staff/StaffManager.h"
#include "src/ui/MenuManager.h"
#include "tests/common/TestRuntime.h"

namespace economy_tests {

// Counts the sweets sent down the line.
class CountingSpawner : public eng::Component, public Caramora::ISweetSpawner {
public:
    void SpawnSweet(const Caramora::SweetData&) override { ++spawned; }
    void Initialise() override {}
    int spawned = 0;
};

class EconomyWorld {
public:
    // Adds a suite's own managers to the scene, after the economy's.
    using Extra = std::function<void(eng::Scene&)>;

    // Boots and sends "PreloaderFinished" and "AfterPreloaderFinished", as the factory loader does.
    explicit EconomyWorld(Extra extra = {}) : m_extra(std::move(extra)) { Boot({}, 0, true); }

    testing_support::TestRuntime& Test() { return *m_rt; }
    void Frames(int count, double dt = 1.0 / 60.0) { m_rt->Frames(count, dt); }
    Caramora::DataManager& Data() { return *m_data; }
    Caramora::ProfileManager& Profile() { return *m_profile; }
    Caramora::StatsManager& Stats() { return *m_stats; }
    Caramora::CurrencyManager& Wallet() { return *m_wallet; }
    Caramora::StaffManager& Staff() { return *m_staff; }
    Caramora::AccidentManager& Accidents() { return *m_accidents; }
    Caramora::BoostsManager& Boosts() { return *m_boosts; }
    Caramora::TapController& Tap() { return *m_tap; }
    Caramora::RandomRewardsController& Rewards() { return *m_rewards; }
    Caramora::MenuManager& Menus() { return *m_menus; }
    CountingSpawner& Spawner() { return *m_spawner; }
    float GameVar(const char* uid) const { return m_data->GetGameVar(uid); }

    // Saves, quits and starts a new run `secondsAway` later on the same data folder; without
    // `finishBoot` the new run stops before "PreloaderFinished".
    void Restart(double secondsAway, bool finishBoot = true);
    // Staff records of the test's own (the map is the staff manager's).
    void UseStaff(std::vector<Caramora::StaffManagementData> records, std::map<std::string, int> increments);
    // The name of the menu on top of the stack, or "" when none is open.
    std::string TopMenu() const;

private:
    using Files = std::map<std::string, std::string>;
    void Boot(const Files& files, double clockAdvance, bool finishBoot);

    Extra m_extra;
    std::unique_ptr<testing_support::TestRuntime> m_rt;
    Caramora::DataManager* m_data = nullptr;
    Caramora::ProfileManager* m_profile = nullptr;
    Caramora::StatsManager* m_stats = nullptr;
    Caramora::CurrencyManager* m_wallet = nullptr;
    Caramora::StaffManager* m_staff = nullptr;
    Caramora::AccidentManager* m_accidents = nullptr;
    Caramora::BoostsManager* m_boosts = nullptr;
    Caramora::TapController* m_tap = nullptr;
    Caramora::RandomRewardsController* m_rewards = nullptr;
    Caramora::MenuManager* m_menus = nullptr;
    CountingSpawner* m_spawner = nullptr;
    std::vector<Caramora::StaffManagementData> m_staffRecords;
    std::map<std::string, int> m_staffIncrements;
};

// A staff record moving one effect (and optionally a second) by a fraction per increment.
Caramora::StaffManagementData StaffRecord(
    const std::string& uid, Caramora::StaffManagementData::IncrementType type1, float per1,
    Caramora::StaffManagementData::IncrementType type2 = Caramora::StaffManagementData::IncrementType::NONE,
    float per2 = 0);

}  // namespace economy_tests
