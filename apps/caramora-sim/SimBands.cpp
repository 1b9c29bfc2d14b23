#include "apps/caramora-sim/SimBands.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <limits>

namespace Caramora::Sim {
namespace {

constexpr double kMinute = 60;
constexpr double kDay = 86400;

struct Band {
    const char* profile;
    const char* name;
    double low;
    double high;
    // The band's unit in seconds (or 1 for a plain number) and its name.
    double scale;
    const char* unit;
    std::function<double(const SimRecord&)> measure;
};

double Reached(double seconds) {
    return seconds < 0 ? std::nan("") : seconds;
}

const std::vector<Band>& Bands() {
    static const std::vector<Band> bands = {
        {"active", "first purchase", 0, 15, 1, "s",
         [](const SimRecord& r) { return Reached(r.FirstPurchasePlaySeconds()); }},
        {"active", "second contract", 3, 6, kMinute, "min",
         [](const SimRecord& r) { return Reached(r.ContractWallSeconds(2)); }},
        {"active", "second factory (contract 4)", 40, 80, kMinute, "min",
         [](const SimRecord& r) { return Reached(r.ContractWallSeconds(4)); }},
        {"active", "median gap between purchases in the first hour", 0, 60, 1, "s",
         [](const SimRecord& r) { return r.MedianPurchaseGap(3600); }},
        {"active", "steady tapping doubles the income", 0, 5, 1, "s",
         [](const SimRecord& r) { return Reached(r.tapDoublingSeconds); }},
        {"active", "share of income from taps in the first 10 minutes", 20, 40, 0.01, "%",
         [](const SimRecord& r) {
             return r.firstTenMinutesIncome > 0 ? r.firstTenMinutesTapIncome / r.firstTenMinutesIncome
                                                : std::nan("");
         }},
        {"casual", "last contract", 21, 42, kDay, "days",
         [](const SimRecord& r) { return Reached(r.ContractWallSeconds(21)); }},
        {"idle", "second factory (contract 4)", 0, 7, kDay, "days",
         [](const SimRecord& r) { return Reached(r.ContractWallSeconds(4)); }},
    };
    return bands;
}

}  // namespace

std::vector<BandResult> SimBands::Check(const std::vector<SimRecord>& records) {
    std::vector<BandResult> results;
    for (const Band& band : Bands())
        for (const SimRecord& r : records) {
            if (r.profile != band.profile) continue;
            const double measured = band.measure(r) / band.scale;
            results.push_back({band.profile, band.name, band.low, band.high, band.unit, measured,
                               measured >= band.low && measured <= band.high});
        }
    return results;
}

std::string SimBands::Text(const std::vector<BandResult>& results) {
    std::string text;
    for (const BandResult& b : results)
        text += fmt::format("{}: {} {:g}-{:g} {}: {:.3g} {}\n", b.profile, b.name, b.low, b.high, b.unit,
                            b.measured, b.ok ? "ok" : "OUT OF BAND");
    return text;
}

}  // namespace Caramora::Sim
