#pragma once
// The keys of a --state-out file that a change must not move without meaning to (wallet, contract,
// levels owned, hires, totals, play time, statistics), stored per golden run under
// tests/integration/golden/, and the differences of a run from its stored state, key by key.
// Left out is what differs between two runs of the same game: the backend's generated name and id,
// the save's path, and the seconds away (they include the real time between the runs).
// The stable keys come in two kinds: what a run must not move unless a change means to (the wallet,
// the net worth, the contract, the levels, what time away paid) and what moves with any change of
// timing or draws (quests' progress, the jobs on the board, play time). Storing a run takes the second
// kind as it comes and the first only when asked, so a fault cannot slip in with an intended change.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace integration {

class GoldenState {
public:
    // Numbers may differ by this fraction: sums taken in another order round the last digit.
    static constexpr double kRelativeTolerance = 1e-9;

    // The stable keys of a run's state.
    static nlohmann::json Stable(const nlohmann::json& state);
    // One line per key that moved ("statistics.m_planeTaps: expected 3, actual 4").
    static std::vector<std::string> Differences(const nlohmann::json& expected, const nlohmann::json& actual);
    // Whether a key ("quests.UID_QUEST_004.progress") moves with timing and draws alone.
    static bool MovesFreely(const std::string& path);

    // What storing a run's state in place of the stored one does: the state to store, and the keys
    // that moved, of either kind. Guarded keys that moved keep their stored values unless accepted.
    struct Update {
        nlohmann::json store;
        std::vector<std::string> guarded;
        std::vector<std::string> free;
    };
    static Update Review(const nlohmann::json& stored, const nlohmann::json& actual, bool acceptGuarded);

    static std::filesystem::path File(const std::string& run);
    static nlohmann::json Load(const std::string& run);
    static void Store(const std::string& run, const nlohmann::json& stable);
};

}  // namespace integration
