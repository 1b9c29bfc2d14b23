/*
 * Builds the economy scene in a test runtime and can relaunch it with the saved files of the
 * previous run. Boot() fills a new data folder, sets the clock, loads the scene and, if asked,
 * sends the events that end the boot. Restart() saves, quits, copies the files into memory and
 * goes through Boot() again. The manager pointers belong to the current scene, so references taken
 * before a restart must not be used after it.
 */
#include "tests/economy/EconomyWorld.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/scenes/MenuPrefabs.h"
#include "src/ui/UiBuilder.h"

namespace economy_tests {
namespace fs = std::filesystem;
using Caramora::StaffManagementData;

namespace {

// Binary mode carries the bytes over unchanged. A file that cannot be opened yields an empty
// string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

// The effect of a record is its step times the count given to UseStaff(): a step of 0.1 with a
// count of 3 moves the value by 0.3.
StaffManagementData StaffRecord(const std::string& uid, StaffManagementData::IncrementType type1, float per1,
                                StaffManagementData::IncrementType type2, float per2) {
    StaffManagementData record;
    record.m_uid = uid;
    record.m_type = StaffManagementData::Type::MID_POINT;
    record.m_increments = 6;
    record.m_incrementType1 = type1;
    record.m_perTapIncrement1 = per1;
    record.m_incrementType2 = type2;
    record.m_perTapIncrement2 = per2;
    record.m_incrementEffectType1 = StaffManagementData::IncrementEffectType::VALUE;
    record.m_incrementEffectType2 = StaffManagementData::IncrementEffectType::INT;
    return record;
}

void EconomyWorld::Boot(const Files& files, double clockAdvance, bool finishBoot) {
    // The old runtime has to go first: assigning the new one directly would construct it while the
    // old one still lives, and scene code reaches the runtime through the static Runtime::Get().
    m_rt.reset();
    m_rt = std::make_unique<testing_support::TestRuntime>();
    // The files must be in place before the scene loads, so that the managers find them.
    for (const auto& [name, bytes] : files) std::ofstream(m_rt->DataDir() / name, std::ios::binary) << bytes;
    m_rt->Clock().Advance(clockAdvance);
    eng::Runtime& rt = **m_rt;
    // The lambda runs when the scene is loaded and refills the member pointers, so each boot
    // points them at its own components.
    rt.Scenes().Register("World", [this](eng::Scene& s) {
        using namespace Caramora;
        s.CreateObject("GlobalController").AddComponent<GlobalController>();
        s.CreateObject("EventManager").AddComponent<Orlu::Events::EventManager>();
        m_data = &s.CreateObject("DataManager").AddComponent<DataManager>();
        m_profile = &s.CreateObject("ProfileManager").AddComponent<ProfileManager>();
        m_stats = &s.CreateObject("StatsManager").AddComponent<StatsManager>();
        m_wallet = &s.CreateObject("CurrencyManager").AddComponent<CurrencyManager>();
        m_staff = &s.CreateObject("StaffManager").AddComponent<StaffManager>();
        m_accidents = &s.CreateObject("AccidentManager").AddComponent<AccidentManager>();
        m_boosts = &s.CreateObject("BoostsManager").AddComponent<BoostsManager>();
        eng::Object& menus = UiBuilder::Canvas(s.CreateObject("MenuManager"), MenuPrefabs::kMenuSortingOrder);
        m_menus = &menus.AddComponent<MenuManager>();
        MenuPrefabs::Assign(*m_menus, eng::Runtime::Get().GetResources());
        m_tap = &s.CreateObject(TapController::kObjectName).AddComponent<TapController>();
        m_rewards = &s.CreateObject("RandomRewardsController").AddComponent<RandomRewardsController>();
        m_spawner = &s.CreateObject(TapController::kSweetSpawnerName).AddComponent<CountingSpawner>();
        if (m_extra) m_extra(s);
    });
    rt.Scenes().LoadScene("World");
    m_rt->Frames(1);
    if (!finishBoot) return;
    // The bus is a component of the scene, so it can be fetched only once the scene exists.
    auto& bus = Orlu::Events::EventManager::Instance();
    bus.SendEvent(Caramora::EventNames::m_PreloaderFinished);
    bus.SendEvent(Caramora::EventNames::m_AfterPreloaderFinished);
    bus.SendEvent(Caramora::EventNames::m_FactorySceneLoaded);
}

void EconomyWorld::Restart(double secondsAway, bool finishBoot) {
    // Saving and quitting come before the copy, so that files written by either are included.
    m_profile->SaveLocalProfileData();
    (**m_rt).Quit();
    // The files are held in memory because Boot() destroys the runtime whose folder they came
    // from. Subfolders are not copied.
    Files files;
    for (const auto& entry : fs::directory_iterator(m_rt->DataDir()))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadFile(entry.path());
    // Boot() counts from the start time, so earlier play is added: 30 seconds played and 100 away
    // advance the new clock by 130.
    const double played = m_rt->Clock().UtcNow().SecondsSince(testing_support::TestRuntime::StartTime());
    Boot(files, played + secondsAway, finishBoot);
}

void EconomyWorld::UseStaff(std::vector<StaffManagementData> records, std::map<std::string, int> increments) {
    m_staffRecords = std::move(records);
    m_staffIncrements = std::move(increments);
    // The staff manager gets addresses, so the data lives in members that outlast this call.
    // Boot() does not pass them on again; after a restart UseStaff() has to be called anew.
    m_staff->UseData(&m_staffRecords, &m_staffIncrements);
}

std::string EconomyWorld::TopMenu() const {
    const Caramora::Menu<>* top = m_menus->GetTopMenu();
    return top ? top->MenuTypeName() : "";
}

}  // namespace economy_tests
