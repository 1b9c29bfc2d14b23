#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/ServerConfig.h"
#include "server/SqlConnection.h"

namespace Caramora::Server {

// When each statistic resets and so which version is current. A resetting statistic's versions follow
// its period from a start moment aligned to the period (an hourly one resets on the hour, UTC); the start
// is kept in the database so versions carry on across restarts, also when the period setting changes.
// Statistics that never reset stay at version 0.
class StatisticSchedule {
public:
    StatisticSchedule(SqlConnection& db, const std::vector<StatisticSetting>& settings, int64_t nowMs);

    int64_t CurrentVersion(const std::string& name, int64_t nowMs) const;
    // The moment the current version ends; absent for a statistic without resets.
    std::optional<int64_t> NextResetMs(const std::string& name, int64_t nowMs) const;
    // The moment `version` began; absent for a statistic without resets.
    std::optional<int64_t> VersionStartMs(const std::string& name, int64_t version) const;

private:
    struct Period {
        int64_t baseMs = 0;
        int64_t baseVersion = 0;
        int64_t periodMs = 0;
    };

    const Period* Find(const std::string& name) const;

    std::map<std::string, Period> m_periods;
};

}  // namespace Caramora::Server
