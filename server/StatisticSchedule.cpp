#include "server/StatisticSchedule.h"

#include <nlohmann/json.hpp>

namespace Caramora::Server {

namespace {

int64_t VersionAt(int64_t baseMs, int64_t baseVersion, int64_t periodMs, int64_t nowMs) {
    if (nowMs < baseMs) return baseVersion;  // a clock set back never reopens an old version
    // Whole periods only: with base 0, version 3 and period 1000, the time 2500 gives version 5.
    return baseVersion + (nowMs - baseMs) / periodMs;
}

}  // namespace

StatisticSchedule::StatisticSchedule(SqlConnection& db, const std::vector<StatisticSetting>& settings,
                                     int64_t nowMs) {
    for (const auto& setting : settings) {
        if (setting.resetSeconds == 0) continue;
        const int64_t periodMs = setting.resetSeconds * 1000;
        const std::string key = "schedule:" + setting.name;
        SqlStatement& stored = db.Query("SELECT value FROM meta WHERE key = ?1", key);
        Period period{nowMs / periodMs * periodMs, 0, periodMs};
        if (stored.Step()) {
            const auto saved = nlohmann::json::parse(stored.Text(0));
            const Period old{saved["baseMs"], saved["baseVersion"], saved["periodMs"]};
            period = old;
            if (old.periodMs != periodMs)  // a new period starts with the next version, on its own boundary
                period = {nowMs / periodMs * periodMs,
                          VersionAt(old.baseMs, old.baseVersion, old.periodMs, nowMs) + 1, periodMs};
        }
        stored.Reset();
        const nlohmann::json saved = {
            {"baseMs", period.baseMs}, {"baseVersion", period.baseVersion}, {"periodMs", period.periodMs}};
        db.Run(
            "INSERT INTO meta(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
            "excluded.value",
            key, saved.dump());
        m_periods[setting.name] = period;
    }
}

const StatisticSchedule::Period* StatisticSchedule::Find(const std::string& name) const {
    const auto it = m_periods.find(name);
    return it == m_periods.end() ? nullptr : &it->second;
}

int64_t StatisticSchedule::CurrentVersion(const std::string& name, int64_t nowMs) const {
    const Period* period = Find(name);
    return period ? VersionAt(period->baseMs, period->baseVersion, period->periodMs, nowMs) : 0;
}

std::optional<int64_t> StatisticSchedule::VersionStartMs(const std::string& name, int64_t version) const {
    const Period* period = Find(name);
    if (!period) return std::nullopt;
    // The inverse of VersionAt: with base 2000, version 7 and period 2000, version 9 starts at
    // 6000.
    return period->baseMs + (version - period->baseVersion) * period->periodMs;
}

std::optional<int64_t> StatisticSchedule::NextResetMs(const std::string& name, int64_t nowMs) const {
    const Period* period = Find(name);
    if (!period) return std::nullopt;
    return VersionStartMs(name, CurrentVersion(name, nowMs) + 1);
}

}  // namespace Caramora::Server
