#pragma once
// The keys of a --state-out file that a change must not move without meaning to (wallet, contract,
// levels owned, hires, totals, play time, statistics), stored per golden run under
// tests/integration/golden/, and the differences of a run from its stored state, key by key.
// Left out is what differs between two runs of the same game: the backend's generated name and id,
// the save's path, and the seconds away (they include the real time between the runs).

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace integration {

class GoldenState {
public:
    // Numbers may differ by this fraction: sums taken in another order round the last digit.
    static constexpr double kRelativeTolerance = 1e-9;

    // The stable keys of a run's state.
    static nlohmann::json Stable(const nlohmann::json& state);
    // One line per key that moved ("statistics.m_planeTaps: expected 3, actual 4").
    static std::vector<std::string> Differences(const nlohmann::json& expected, const nlohmann::json& actual);

    static std::filesystem::path File(const std::string& run);
    static nlohmann::json Load(const std::string& run);
    static void Store(const std::string& run, const nlohmann::json& stable);
};

}  // namespace integration
