#pragma once
// One contract of the progression: the net worth it asks for, the staff and job slots and the tap
// reserve it brings, its factory and the sweets it offers.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Caramora {

class SweetData;

class Contract {
public:
    // One contract per row; the staff and job totals run over the rows (staff starting at 1) and
    // include the row itself.
    static std::vector<Contract> LoadTable(const nlohmann::json& rows);

    const std::string& GetUid() const { return m_uid; }
    const std::string& GetFactoryIconPath() const { return m_factoryIconPath; }
    int GetUnlockIndex() const { return m_unlockIndex; }
    double GetFactoryValueRequirement() const { return m_factoryValueRequirement; }
    int GetStaffUnlocked() const { return m_staffUnlocked; }
    int GetStaffTotal() const { return m_staffTotal; }
    int GetJobsUnlocked() const { return m_jobsUnlocked; }
    int GetJobsTotal() const { return m_jobsTotal; }
    int GetFactoryIndex() const { return m_factoryIndex; }
    int GetMaxTapsContainer() const { return m_maxTapsContainer; }
    double GetRankTierModifier() const { return m_RankTierModifier; }
    const std::string& SweetChoiceA() const { return m_sweetA; }
    const std::string& SweetChoiceB() const { return m_sweetB; }
    const std::string& SweetChoiceC() const { return m_sweetC; }

    // Progression checks, asked of the next contract (defined with the contract progression).
    static bool IsSweetChoiceValid(const std::string& uid);
    // The sweets this contract offers after the player's current contract and sweet; a uid with no
    // sweet record is left out.
    std::vector<const SweetData*> CalculateAvailableSweetChoices() const;
    // Whether the player can take this contract now: net worth above its requirement and money
    // above the price of one offered sweet (both strict).
    bool MeetsPurchaseRequirements() const;

    std::string m_uid;
    std::string m_factoryIconPath;
    double m_factoryValueRequirement = 0;
    int m_staffUnlocked = 0;
    int m_staffTotal = 0;
    int m_jobsUnlocked = 0;
    int m_jobsTotal = 0;
    int m_factoryIndex = 0;
    int m_maxTapsContainer = 0;
    double m_RankTierModifier = 0;
    std::string m_sweetA;
    std::string m_sweetB;
    std::string m_sweetC;
    int m_unlockIndex = 0;
};

}  // namespace Caramora
