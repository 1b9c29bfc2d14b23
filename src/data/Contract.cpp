/*
 * Turns the rows of the contract table into Contract records in a single pass, carrying running
 * totals and the unlock position from row to row, so the row order matters.
 */
#include "src/data/Contract.h"

#include <nlohmann/json.hpp>

#include "src/data/JsonRow.h"

namespace Caramora {

std::vector<Contract> Contract::LoadTable(const nlohmann::json& rows) {
    std::vector<Contract> contracts;
    contracts.reserve(rows.size());
    int staffTotal = 1;  // the factory always has its first worker
    int jobsTotal = 0;
    for (const nlohmann::json& cells : rows) {
        const JsonRow row(cells);
        Contract c;
        c.m_uid = row.TextOrEmpty("UID");
        c.m_factoryIconPath = row.TextOrEmpty("FACTORY_ICON_PATH");
        c.m_factoryValueRequirement = row.Double("FACTORY_VALUE_REQ");
        c.m_staffUnlocked = row.Int("STAFF_UNLOCKED");
        c.m_jobsUnlocked = row.Int("JOBS_UNLOCKED");
        // Added before being stored: rows unlocking 0 and then 2 staff get totals of 1 and 3.
        staffTotal += c.m_staffUnlocked;
        jobsTotal += c.m_jobsUnlocked;
        c.m_staffTotal = staffTotal;
        c.m_jobsTotal = jobsTotal;
        c.m_factoryIndex = row.Int("FACTORY_INDEX") - 1;  // "Factory01" is 1 in the sheet
        c.m_maxTapsContainer = row.Int("MAX_TAPS_CONTAINER");
        c.m_RankTierModifier = row.Double("RANK_TIER_MODIFIER");
        c.m_sweetA = row.TextOrEmpty("SWEET_A");
        c.m_sweetB = row.TextOrEmpty("SWEET_B");
        c.m_sweetC = row.TextOrEmpty("SWEET_C");
        // Read before the push, so the first contract gets 1, one more than its index in the
        // vector.
        c.m_unlockIndex = static_cast<int>(contracts.size()) + 1;
        contracts.push_back(std::move(c));
    }
    return contracts;
}

}  // namespace Caramora
