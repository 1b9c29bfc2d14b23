/*
 * Builds one JSON object per event and appends it as a line to the log. Both event methods end in
 * Append, which drops the event unless Start has run and there is a folder. The log is opened and
 * closed again for each event, so no stream is held between them.
 */
#include "engine/platform/Analytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"

namespace eng {

void Analytics::Start() {
    m_started = true;
}

void Analytics::Append(nlohmann::ordered_json& event) const {
    if (!m_started || !m_folder) return;
    std::ofstream out(m_folder->PathOf(kFileName), std::ios::app);
    // An indent of -1 keeps the object on one line, and the replace handler substitutes invalid
    // UTF-8 where dump would otherwise throw.
    out << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void Analytics::DesignEvent(const std::string& name, std::optional<double> value) {
    nlohmann::ordered_json event{
        {"utc", m_clock ? m_clock->UtcNow().ToIsoString() : ""}, {"category", "design"}, {"event", name}};
    // Tests presence, not the number, so a value of 0 is still written.
    if (value) event["value"] = *value;
    Append(event);
}

void Analytics::ProgressionEvent(const std::string& status, const std::string& progression,
                                 const std::string& id) {
    nlohmann::ordered_json event{{"utc", m_clock ? m_clock->UtcNow().ToIsoString() : ""},
                                 {"category", "progression"},
                                 {"status", status},
                                 {"progression", progression},
                                 {"id", id}};
    Append(event);
}

}  // namespace eng
