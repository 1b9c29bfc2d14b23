#pragma once
// Design events for balancing, appended one per line to a log file in the data folder.

#include <optional>
#include <string>

namespace eng {

class DataFolder;

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.log";

    explicit Analytics(const DataFolder* folder) : m_folder(folder) {}
    void Start();
    bool Started() const { return m_started; }
    void DesignEvent(const std::string& name, std::optional<double> value = std::nullopt);

private:
    const DataFolder* m_folder;
    bool m_started = false;
};

}  // namespace eng
