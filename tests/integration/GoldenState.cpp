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

// Keys that move with timing and draws; "*" stands for any one key, and a key covers what is inside it.
constexpr const char* kFreeKeys[] = {
    "gameSeconds",           "playTime",   "statistics.m_timeActivelyPlayed", "quests.*.progress",
    "quests.*.progressText", "jobs.board", "jobs.secondsUntilReRoll"};

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', start)) {
        parts.push_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(path.substr(start));
    return parts;
}

bool Covers(const std::string& pattern, const std::string& path) {
    const std::vector<std::string> want = Split(pattern);
    const std::vector<std::string> have = Split(path);
    if (have.size() < want.size()) return false;
    for (std::size_t i = 0; i < want.size(); ++i)
        if (want[i] != "*" && want[i] != have[i]) return false;
    return true;
}

nlohmann::json::json_pointer Pointer(const std::string& path) {
    nlohmann::json::json_pointer pointer;
    for (const std::string& key : Split(path)) pointer /= key;
    return pointer;
}

// Puts `from`'s value at `path` (or its absence) into `into`.
void Take(nlohmann::json& into, const nlohmann::json& from, const std::string& path) {
    const nlohmann::json::json_pointer pointer = Pointer(path);
    if (from.contains(pointer)) {
        into[pointer] = from[pointer];
        return;
    }
    if (!into.contains(pointer)) return;
    into[pointer.parent_pointer()].erase(pointer.back());
}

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

struct Move {
    std::string path;
    std::string line;
};

void Compare(const std::string& path, const nlohmann::json* expected, const nlohmann::json* actual,
             std::vector<Move>& out) {
    if (expected && actual && expected->is_object() && actual->is_object()) {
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
    if (expected && actual &&
        (*expected == *actual ||
         (expected->is_number() && actual->is_number() && SameNumber(*expected, *actual))))
        return;
    out.push_back({path, path + ": expected " + Shown(expected) + ", actual " + Shown(actual)});
}

std::vector<Move> Moves(const nlohmann::json& expected, const nlohmann::json& actual) {
    std::vector<Move> out;
    Compare("", &expected, &actual, out);
    return out;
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
    for (const Move& move : Moves(expected, actual)) out.push_back(move.line);
    return out;
}

bool GoldenState::MovesFreely(const std::string& path) {
    return std::any_of(std::begin(kFreeKeys), std::end(kFreeKeys),
                       [&](const char* pattern) { return Covers(pattern, path); });
}

GoldenState::Update GoldenState::Review(const nlohmann::json& stored, const nlohmann::json& actual,
                                        bool acceptGuarded) {
    Update update{acceptGuarded ? actual : stored, {}, {}};
    for (const Move& move : Moves(stored, actual)) {
        const bool free = MovesFreely(move.path);
        (free ? update.free : update.guarded).push_back(move.line);
        if (free && !acceptGuarded) Take(update.store, actual, move.path);
    }
    return update;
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
