#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Caramora::Server {

// Date and time texts as PlayFab writes them (ISO 8601 in UTC) and as clients send them for scheduled
// notifications (ISO 8601, or the long English forms such as "Thursday, September 24, 2015 2:00:00 PM").
class TimeFormat {
public:
    // "2015-09-24T14:00:00.000Z"
    static std::string FormatIso(int64_t ms);
    // A date and time in a format a OneSignal client may send; no zone means UTC. Absent when unreadable.
    static std::optional<int64_t> ParseDateTime(const std::string& text);
    // Milliseconds since 1970 of a civil date and time in UTC.
    static int64_t FromCivil(int year, int month, int day, int hour, int minute, int second);
};

}  // namespace Caramora::Server
