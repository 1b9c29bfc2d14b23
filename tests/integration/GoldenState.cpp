/*
 * Reduces a run's state to a fixed set of top-level keys, stores and loads that as JSON, and lists
 * where two states differ. The comparison walks nested objects key by key and adds one line per
 * mismatch, so an empty list means the states agree.
 */
#include "GoldenState.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace integration {
namespace {

// A key added here shows up as "expected (absent)" against files stored before, until they are
// stored again.
constexpr const char* kStableKeys[] = {
    // wallet
    "money", "premium", "moneyEarnedWhileAway", "offlineEarningsPopup",
    // contract and sweet path
    "contractIndex", "currentSweet", "sweetPath", "contractROP", "contractSV", "exportLimit",
    // levels owned and vehicles on hire
    "factoryUpgradesOwned", "transportDepots", "transportOnHire",
    // what the upgrades add up to, and the production it gives
    "netWorth", "upgradeROP", "upgradeSV", "moneyPerSecond", "ropFactory", "svCombined", "tapUsed",
    "tapCapacity", "accidentActive",
    // time and the lifetime statistics
    "gameSeconds", "playTime", "firstRun", "statistics",
    // the quest chain and the jobs board
    "quests", "jobs",
    // where the player is
    "loadedFactory", "openMenus"};

// The tolerance scales with the larger magnitude, so two zeros match, but zero against any other
// finite number does not.
bool SameNumber(const nlohmann::json& a, const nlohmann::json& b) {
    const double x = a.get<double>();
    const double y = b.get<double>();
    return std::fabs(x - y) <= GoldenState::kRelativeTolerance * std::max(std::fabs(x), std::fabs(y));
}

// A null pointer means the key is missing, which differs from a JSON null, shown as "null".
std::string Shown(const nlohmann::json* value) {
    return value ? value->dump() : "(absent)";
}

// Recurses only when both sides are objects; an object present on one side only is reported whole,
// in one line.
void Compare(const std::string& path, const nlohmann::json* expected, const nlohmann::json* actual,
             std::vector<std::string>& out) {
    if (expected && actual && expected->is_object() && actual->is_object()) {
        // The union of both key sets catches keys gone and keys new, and its sorting fixes the
        // order of the report.
        std::set<std::string> keys;
        for (const auto& [key, value] : expected->items()) keys.insert(key);
        for (const auto& [key, value] : actual->items()) keys.insert(key);
        for (const std::string& key : keys) {
            const auto e = expected->find(key);
            const auto a = actual->find(key);
            Compare(path.empty() ? key : path + "." + key, e != expected->end() ? &*e : nullptr,
                    a != actual->end() ? &*a : nullptr, out);
        }
        return;
    }
    // Arrays are compared exactly as a whole, so numbers inside them get no rounding tolerance.
    if (expected && actual &&
        (*expected == *actual ||
         (expected->is_number() && actual->is_number() && SameNumber(*expected, *actual))))
        return;
    out.push_back(path + ": expected " + Shown(expected) + ", actual " + Shown(actual));
}

}  // namespace

// A key the state lacks is left out, not stored as null.
nlohmann::json GoldenState::Stable(const nlohmann::json& state) {
    nlohmann::json stable = nlohmann::json::object();
    for (const char* key : kStableKeys)
        if (state.contains(key)) stable[key] = state[key];
    return stable;
}

std::vector<std::string> GoldenState::Differences(const nlohmann::json& expected,
                                                  const nlohmann::json& actual) {
    std::vector<std::string> out;
    Compare("", &expected, &actual, out);
    return out;
}

std::filesystem::path GoldenState::File(const std::string& run) {
    return std::filesystem::path(CARAMORA_GOLDEN_DIR) / (run + ".json");
}

// A missing or malformed file gives a discarded value, not an exception.
nlohmann::json GoldenState::Load(const std::string& run) {
    std::ifstream in(File(run));
    return nlohmann::json::parse(in, nullptr, false);
}

// Overwrites the stored file; the folder must already exist, as the stream does not create it.
void GoldenState::Store(const std::string& run, const nlohmann::json& stable) {
    std::ofstream(File(run)) << stable.dump(4) << '\n';
}

}  // namespace integration
