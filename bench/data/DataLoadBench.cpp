// Loading every shipped table, as the data manager does at boot (the budget is 20 ms).

#include <benchmark/benchmark.h>

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "src/data/DataManager.h"
#include "src/data/JsonLocalisation.h"

namespace {

// The texts and the content path are prepared once before the loop, so only the tables are timed.
// LoadAll is given a plain pointer to the texts, which this function owns until the last iteration
// ends.
void BM_LoadAllTables(benchmark::State& state) {
    const std::filesystem::path content = eng::Resources::DefaultContentRoot();
    const auto english = Caramora::JsonLocalisation::LoadLanguage(eng::Resources(content), "en");
    for (auto _ : state) {
        // A fresh manager on each pass, so none starts with the tables of the one before.
        Caramora::DataManager data;
        data.LoadAll(Caramora::TableSource(content, {}), english.get());
        benchmark::DoNotOptimize(data.GetCopyFactoryUpgrades().data());
    }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

void BM_LoadEnglishTexts(benchmark::State& state) {
    const eng::Resources resources(eng::Resources::DefaultContentRoot());
    // The loaded texts are dropped within the iteration, so freeing them is timed too.
    for (auto _ : state) benchmark::DoNotOptimize(Caramora::JsonLocalisation::LoadLanguage(resources, "en"));
}
BENCHMARK(BM_LoadEnglishTexts)->Unit(benchmark::kMillisecond);

}  // namespace
