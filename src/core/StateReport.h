#pragma once
// What a headless run writes with --state-out: frames, game time, every event sent with its count,
// the first events in order, and whatever the subsystems' providers add (money, contract, ...).

#include <functional>
#include <map>
#include <optional>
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

    using Provider = std::function<void(nlohmann::json& state)>;
    // A subsystem adds its keys by registering a provider under its own name (a manager does so when
    // it wakes and removes it when destroyed).
    static void SetProvider(const std::string& name, Provider provider);
    static void RemoveProvider(const std::string& name);
    // Asks every provider for its keys now, while the game is still running (before quitting).
    void CaptureProviders();
    // A provider's key as a script reads it: a text as it is, anything else as JSON; absent when no
    // provider writes the key.
    static std::optional<std::string> ValueOf(const std::string& key);

    int EventCount(const std::string& name) const;
    const std::vector<std::string>& StartupOrder() const { return m_startupOrder; }
    nlohmann::json ToJson(long long frames, double gameSeconds) const;
    // The report as text. Saved texts may hold malformed UTF-8; such bytes become U+FFFD, never an abort.
    static std::string Text(const nlohmann::json& state);

private:
    std::map<std::string, int> m_events;
    std::vector<std::string> m_startupOrder;
    nlohmann::json m_captured = nlohmann::json::object();
};

}  // namespace Caramora
