#pragma once
// A small game for profile tests: the registry, the bus, the data manager with the shipped tables
// and a profile, in one scene of a test runtime. Restart() relaunches the game on the same data
// folder, as a player reopening the app would.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "src/core/StateReport.h"
#include "src/data/DataManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/persistence/StatsManager.h"
#include "tests/common/TestRuntime.h"

namespace persistence_tests {

class ProfileWorld {
public:
    // `withProfile` false leaves the profile out (the store and the data manager only).
    explicit ProfileWorld(bool withProfile = true) { Boot(withProfile); }
    // A game whose data folder starts with these files (name to bytes).
    explicit ProfileWorld(const std::map<std::string, std::string>& files) { Boot(true, files); }

    eng::Runtime& Runtime() { return **m_rt; }
    testing_support::TestRuntime& Test() { return *m_rt; }
    Caramora::ProfileManager& Profile() { return *m_profile; }
    Caramora::DataManager& Data() { return *m_data; }
    Caramora::StatsManager& Stats() { return *m_stats; }
    std::filesystem::path SaveFile() const { return m_rt->DataDir() / "playerdataV2.bin"; }

    // Sends "PreloaderFinished", as the factory loader does once the factory scene is in.
    void FinishPreloader();
    // Quits the game, keeps the data folder's files, and starts a new run `secondsAway` later.
    void Restart(double secondsAway = 0, bool withProfile = true);
    // How often an event has been sent in this run.
    int Sent(const std::string& eventName) const { return m_report->EventCount(eventName); }

private:
    using Files = std::map<std::string, std::string>;
    void Boot(bool withProfile, const Files& files = {}, double clockAdvance = 0);

    std::unique_ptr<testing_support::TestRuntime> m_rt;
    Caramora::ProfileManager* m_profile = nullptr;
    Caramora::DataManager* m_data = nullptr;
    Caramora::StatsManager* m_stats = nullptr;
    std::unique_ptr<Caramora::StateReport> m_report;
};

// Reads and writes raw save files.
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace persistence_tests
