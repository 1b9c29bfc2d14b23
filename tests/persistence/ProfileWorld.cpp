/*
 * Builds a small game in a fresh test runtime and can relaunch it on the same files. Boot writes
 * the files and sets the clock before it loads the scene, because the profile reads both as it
 * starts. Restart quits, copies the data folder into memory and boots again with those bytes, so
 * state passes between runs only through files and the clock.
 */
#include "tests/persistence/ProfileWorld.h"

#include <fstream>
#include <sstream>

#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"

namespace persistence_tests {
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void ProfileWorld::Boot(bool withProfile, const Files& files, double clockAdvance) {
    m_report.reset();
    m_rt.reset();
    m_rt = std::make_unique<testing_support::TestRuntime>();
    for (const auto& [name, bytes] : files) WriteFile(m_rt->DataDir() / name, bytes);
    m_rt->Clock().Advance(clockAdvance);
    // Created before the scene loads, so that events sent during loading are counted too.
    m_report = std::make_unique<Caramora::StateReport>();
    m_profile = nullptr;
    m_stats = nullptr;
    // The scene owns these components and the members only point at them, so each Boot renews the
    // pointers. Without a profile, m_profile and m_stats stay null and Profile() and Stats() must
    // not be called.
    Runtime().Scenes().Register("World", [this, withProfile](eng::Scene& s) {
        s.CreateObject("GlobalController").AddComponent<Caramora::GlobalController>();
        s.CreateObject("EventManager").AddComponent<Orlu::Events::EventManager>();
        m_data = &s.CreateObject("DataManager").AddComponent<Caramora::DataManager>();
        if (!withProfile) return;
        m_profile = &s.CreateObject("ProfileManager").AddComponent<Caramora::ProfileManager>();
        m_stats = &s.CreateObject("StatsManager").AddComponent<Caramora::StatsManager>();
    });
    Runtime().Scenes().LoadScene("World");
}

void ProfileWorld::FinishPreloader() {
    Orlu::Events::EventManager::Instance().SendEvent(Caramora::EventNames::m_PreloaderFinished);
}

void ProfileWorld::Restart(double secondsAway, bool withProfile) {
    // Quitting comes first so that a save made on quit is among the files copied.
    Runtime().Quit();
    Files files;
    for (const auto& entry : fs::directory_iterator(m_rt->DataDir()))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadFile(entry.path());
    // A new runtime's clock begins at StartTime again, so the time already played is added. After
    // 15 s of play and 7200 s away it starts 7215 s in, and the profile sees 7200 s.
    const double played = m_rt->Clock().UtcNow().SecondsSince(testing_support::TestRuntime::StartTime());
    Boot(withProfile, files, played + secondsAway);
}

}  // namespace persistence_tests
