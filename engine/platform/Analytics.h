#pragma once
// Events for balancing, appended to a log file in the data folder, one JSON object per line: design
// events (a name and an optional value) and progression events (a status, what progresses, its id).
// Each line carries the UTC time of the event.

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Clock;
class DataFolder;

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.log";

    Analytics(const DataFolder* folder, const Clock* clock) : m_folder(folder), m_clock(clock) {}
    void Start();
    bool Started() const { return m_started; }
    void DesignEvent(const std::string& name, std::optional<double> value = std::nullopt);
    // `status` is "start", "complete" or "fail"; `progression` names the chain ("quest").
    void ProgressionEvent(const std::string& status, const std::string& progression, const std::string& id);

private:
    void Append(nlohmann::ordered_json& event) const;

    const DataFolder* m_folder;
    const Clock* m_clock;
    bool m_started = false;
};

}  // namespace eng
