#pragma once
// What a headless run writes with --state-out: frames, game time, every event sent with its count,
// and the first events in order.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Caramora {

class StateReport {
public:
    static constexpr std::size_t kStartupOrderLength = 10;

    // Starts counting the events sent on the bus.
    StateReport();
    ~StateReport();
    StateReport(const StateReport&) = delete;
    StateReport& operator=(const StateReport&) = delete;

    int EventCount(const std::string& name) const;
    const std::vector<std::string>& StartupOrder() const { return m_startupOrder; }
    nlohmann::json ToJson(long long frames, double gameSeconds) const;

private:
    std::map<std::string, int> m_events;
    std::vector<std::string> m_startupOrder;
};

}  // namespace Caramora
