// Saving and loading a late-game profile: hundreds of purchases, every key filled.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/core/EventManager.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/persistence/PlayerStorage.h"
#include "src/persistence/ProfileManager.h"
#include "src/upgrades/UpgradeQuoteController.h"

namespace {

using Caramora::ProfileManager;

// A profile with 40 levels bought of every factory line, their quote sets, a full jobs board and
// quest map, in a runtime of its own.
struct LateGame {
    LateGame() {
        eng::Log::SetConsoleLevel(eng::LogLevel::Error);
        dir = std::filesystem::temp_directory_path() / ("caramora-bench-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, so the profile starts
        // empty and Fill's amounts are the whole of it.
        std::filesystem::remove_all(dir);
        eng::RuntimeOptions options;
        options.dataDir = dir;
        runtime = std::make_unique<eng::Runtime>(std::move(options));
        runtime->Scenes().Register("World", [this](eng::Scene& s) {
            s.CreateObject("GlobalController").AddComponent<Caramora::GlobalController>();
            s.CreateObject("EventManager").AddComponent<Orlu::Events::EventManager>();
            data = &s.CreateObject("DataManager").AddComponent<Caramora::DataManager>();
            profile = &s.CreateObject("ProfileManager").AddComponent<ProfileManager>();
        });
        runtime->Scenes().LoadScene("World");
        // Fill uses data and profile at once, with no tick in between, so it relies on LoadScene
        // having run the builder that sets them.
        Fill();
    }
    ~LateGame() {
        // The runtime goes first, so that nothing of it is still running in the directory being
        // removed.
        runtime.reset();
        std::filesystem::remove_all(dir);
    }
    void Fill() {
        // The controller works on the profile's own state, so the quote sets generated below
        // become part of what is saved.
        Caramora::UpgradeQuoteController quotes(profile->State());
        for (const auto& set : data->GetCopyFactoryUpgrades()) {
            // Each pass records one purchase and raises the line by one level, which keeps the
            // history and the level in step. Ten lines, for example, would make 400 purchases.
            for (int level = 1; level <= 40; ++level) {
                profile->IncrementQuotePurchased(
                    {set.GetUniqueIdentifier(), level, Caramora::Rarity::RARE, 1, 2});
                profile->IncrementFactoryUpgradeLevel(set.GetUniqueIdentifier());
            }
            // Asked for only after the loop, with 40 as the level the line has just reached.
            quotes.GenerateQuotesForUID(set, 40);
        }
        // The getters hand back the profile's own containers, so the entries added here and below
        // go straight into it.
        for (int i = 0; i < 10; ++i)
            profile->GetGeneratedMiniQuests().emplace_back().m_baseQuest.m_uid = "JOB";
        for (const auto& quest : data->GetCopyOfQuestData())
            profile->GetQuestStatusArray()[quest.m_uid] = Caramora::QuestStatus::Achieved;
        for (int i = 0; i < 12; ++i) profile->GetEmoteStatusContainers().emplace_back();
        for (int i = 0; i < 3; ++i) profile->GetGoldenRamTimers().emplace_back();
        for (int i = 0; i < 6; ++i) profile->IncrementTransportSlotUpgradeLevel("UID_TRUCK1");
    }

    std::filesystem::path dir;
    std::unique_ptr<eng::Runtime> runtime;
    // This and profile are borrowed from the scene and end with the runtime.
    Caramora::DataManager* data = nullptr;
    ProfileManager* profile = nullptr;
};

LateGame& World() {
    // Built by whichever benchmark asks first and shared by both, before their timed loops begin.
    // It is destroyed when the program exits, and its directory is removed then.
    static LateGame world;
    return world;
}

void BM_SaveLateGameProfile(benchmark::State& state) {
    LateGame& world = World();
    for (auto _ : state) world.profile->SaveLocalProfileData();
    state.counters["purchases"] = static_cast<double>(world.profile->GetQuotePurchaseHistory().size());
    // Read after the loop, when the save file is sure to have been written; file_size throws if
    // there is no file.
    state.counters["fileBytes"] =
        static_cast<double>(std::filesystem::file_size(Orlu::PlayerStorage::GetSaveFilePath()));
}
BENCHMARK(BM_SaveLateGameProfile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadLateGameProfile(benchmark::State& state) {
    LateGame& world = World();
    // Writes the file first, so loading has something to read even when a filter runs this
    // benchmark alone.
    world.profile->SaveLocalProfileData();
    for (auto _ : state) world.profile->LoadLocalProfileData();
}
BENCHMARK(BM_LoadLateGameProfile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
