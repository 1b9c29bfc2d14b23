// The efficiency window's cost per second of play and the size of its saved form, for a window of
// 1 hour and of 24 hours. The plain form (one record per sample, the mean summed again each second)
// runs beside it for comparison.

#include <benchmark/benchmark.h>

#include <deque>
#include <vector>

#include "src/competition/EfficiencyWindow.h"
#include "src/persistence/SaveCodec.h"

namespace {

using Caramora::EfficiencyWindow;
using Caramora::PastEarningScores;

const eng::DateTime kStart = eng::DateTime::FromCivil(2026, 6, 1, 0, 0, 0);

// A full window of `hours`: a time away of a quarter of it, then play whose score changes every
// `changeEvery` seconds (0: a steady score, as once the taps have stopped).
void Fill(EfficiencyWindow& window, int hours, int changeEvery, double& now) {
    const int seconds = hours * 3600;
    window.AddAway(kStart, 12, seconds / 4);
    now = kStart.ToUnixSeconds();
    for (int s = 0; s < seconds - seconds / 4; ++s) {
        now += 1;
        window.Add(eng::DateTime::FromUnixSeconds(now), changeEvery == 0 ? 10 : 10 + (s / changeEvery) % 7);
    }
}

void BM_WindowSecond(benchmark::State& state) {
    const int hours = static_cast<int>(state.range(0));
    std::deque<PastEarningScores> runs;
    EfficiencyWindow window(runs);
    double now = 0;
    Fill(window, hours, 60, now);
    int s = 0;
    for (auto _ : state) {
        now += 1;
        const eng::DateTime at = eng::DateTime::FromUnixSeconds(now);
        window.Expire(at, hours);
        window.Add(at, 10 + (++s / 60) % 7);
        benchmark::DoNotOptimize(window.Mean());
    }
    state.counters["runs"] = static_cast<double>(runs.size());
}
BENCHMARK(BM_WindowSecond)->Arg(1)->Arg(24);

void BM_PlainSecond(benchmark::State& state) {
    const int seconds = static_cast<int>(state.range(0)) * 3600;
    std::deque<std::pair<double, double>> samples;
    double now = 0;
    for (int s = 0; s < seconds; ++s) samples.emplace_back(++now, 10 + (s / 60) % 7);
    for (auto _ : state) {
        now += 1;
        samples.pop_front();
        samples.emplace_back(now, 11);
        double sum = 0;
        for (const auto& sample : samples) sum += sample.second;
        benchmark::DoNotOptimize(sum / static_cast<double>(samples.size()));
    }
}
BENCHMARK(BM_PlainSecond)->Arg(1)->Arg(24);

// The saved window: a steady score, one that changes once a minute (taps in bursts), and the worst
// case of a new score every second. Its size follows the changes of score, not the seconds held.
void BM_SavedWindow(benchmark::State& state) {
    const int hours = static_cast<int>(state.range(0));
    const int changeEvery = static_cast<int>(state.range(1));
    std::deque<PastEarningScores> runs;
    EfficiencyWindow window(runs);
    double now = 0;
    Fill(window, hours, changeEvery, now);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = Orlu::SaveValue::Encode(runs).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["runs"] = static_cast<double>(runs.size());
    state.counters["samples"] = static_cast<double>(window.Count());
}
BENCHMARK(BM_SavedWindow)
    ->Args({1, 0})
    ->Args({24, 0})
    ->Args({1, 60})
    ->Args({24, 60})
    ->Args({1, 1})
    ->Args({24, 1});

}  // namespace
