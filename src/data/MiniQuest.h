#pragma once
// A job template of the jobs board, and the class-wide balance of each rarity (chance, running
// time and reward range) that every job of that rarity shares.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "src/data/LocalisationCheck.h"
#include "src/data/Rarity.h"

namespace Caramora {

class MiniQuest {
public:
    class BalanceData {
    public:
        std::string m_icon;
        float m_spawnChance = 0;
        float m_completeTimeMin = 0;
        float m_completeTimeMax = 0;
        float m_rewardScMinMul = 0;
        float m_rewardScMaxMul = 0;
        int m_rewardHcMin = 0;
        int m_rewardHcMax = 0;
    };

    static std::vector<MiniQuest> LoadTable(const nlohmann::json& rows, const LocalisationCheck& check);
    // Replaces the registry with the table's rows. A rarity that appears twice keeps its first row
    // and the repeat is logged.
    static void LoadBalanceTable(const nlohmann::json& rows);

    // False (and nothing changes) when the rarity already has an entry.
    static bool RegisterBalanceEntry(Rarity rarity, BalanceData entry);
    // Absent when the rarity has no entry.
    static const BalanceData* GetBalanceEntry(Rarity rarity);
    static void ClearBalanceEntries();

    const std::string& GetUid() const { return m_uid; }
    Rarity GetRarity() const { return m_rareness; }
    const std::string& GetLocTitleId() const { return m_locTitleId; }
    const std::string& GetIconPath() const { return m_iconPath; }

    std::string m_uid;
    Rarity m_rareness = Rarity::COMMON;
    std::string m_locTitleId;
    std::string m_iconPath;

private:
    static std::map<Rarity, BalanceData>& Registry();
};

}  // namespace Caramora
