/*
 * Loads job templates into a list the caller owns, and the balance per rarity into one registry
 * shared by the whole class. A job holds only its rarity; its balance is found through
 * GetBalanceEntry, so LoadBalanceTable has to run before that lookup can succeed. The two tables
 * can be loaded in either order.
 */
#include "src/data/MiniQuest.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "src/data/JsonRow.h"

namespace Caramora {

std::map<Rarity, MiniQuest::BalanceData>& MiniQuest::Registry() {
    // Created on first use and then kept for the rest of the run.
    static std::map<Rarity, BalanceData> registry;
    return registry;
}

bool MiniQuest::RegisterBalanceEntry(Rarity rarity, BalanceData entry) {
    // emplace does not overwrite, which is what makes the first entry for a rarity win.
    return Registry().emplace(rarity, std::move(entry)).second;
}

const MiniQuest::BalanceData* MiniQuest::GetBalanceEntry(Rarity rarity) {
    const auto it = Registry().find(rarity);
    // The pointer refers into the registry. Later registrations leave it valid, but clearing or
    // reloading the balance table makes it dangle.
    return it == Registry().end() ? nullptr : &it->second;
}

void MiniQuest::ClearBalanceEntries() {
    Registry().clear();
}

std::vector<MiniQuest> MiniQuest::LoadTable(const nlohmann::json& rows, const LocalisationCheck& check) {
    std::vector<MiniQuest> jobs;
    jobs.reserve(rows.size());
    for (const nlohmann::json& cells : rows) {
        const JsonRow row(cells);
        MiniQuest job;
        job.m_uid = row.TextOrEmpty("UID");
        job.m_rareness = row.Enum("RARITY", Rarity::COMMON);
        const std::optional<std::string> title = row.Text("LOC_TITLE_ID");
        // The UID must be read before this call, since the report names the job by it.
        check.Check("LoadMiniQuestData", title, job.m_uid);
        job.m_locTitleId = title.value_or("");
        job.m_iconPath = row.TextOrEmpty("ICON_PATH");
        jobs.push_back(std::move(job));
    }
    return jobs;
}

void MiniQuest::LoadBalanceTable(const nlohmann::json& rows) {
    ClearBalanceEntries();
    for (const nlohmann::json& cells : rows) {
        const JsonRow row(cells);
        // A row without a rarity counts as COMMON and so competes with the real COMMON row for the
        // single entry.
        const Rarity rarity = row.Enum("RARITY_TYPES", Rarity::COMMON);
        BalanceData entry;
        entry.m_icon = row.TextOrEmpty("ICON");
        entry.m_spawnChance = row.Float("SPAWN_CHANCE");
        entry.m_completeTimeMin = row.Float("COMPLETE_TIME_MINIMUM");
        entry.m_completeTimeMax = row.Float("COMPLETE_TIME_MAXIMUM");
        entry.m_rewardScMinMul = row.Float("REWARD_SC_MIN_MUL");
        entry.m_rewardScMaxMul = row.Float("REWARD_SC_MAX_MUL");
        entry.m_rewardHcMin = row.Int("REWARD_HC_MIN");
        entry.m_rewardHcMax = row.Int("REWARD_HC_MAX");
        // `entry` is moved from here and must not be read afterwards.
        if (!RegisterBalanceEntry(rarity, std::move(entry)))
            eng::Log::Error("MiniQuestsBalance: rarity " + Orlu::EnumName(rarity) +
                            " appears in more than one row; the first row is kept");
    }
}

}  // namespace Caramora
