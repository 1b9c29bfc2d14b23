#pragma once
// Keeps the staff sliders' chosen increments (the very map the profile saves) and answers, for every
// other system, the total modifier of one kind of effect.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/data/StaffManagementData.h"
#include "src/economy/ProductionSources.h"

namespace Caramora {

class StaffManager : public eng::Component, public IStaffModifiers {
public:
    using IncrementType = StaffManagementData::IncrementType;
    void Awake() override;
    // Takes the records from the data manager and the increments from the profile.
    void PreloaderFinished();
    float CalculateModifier(IncrementType type) const override;
    std::array<float, 4> CalculateModifiers(const Kinds& types) const override;
    int GetIncrement(const std::string& uid) const;
    void UpdateIncrement(const std::string& uid, int value);
    std::map<std::string, int>& GetData();
    const std::vector<StaffManagementData>* Records() const { return Data(); }

    // For tests and tools: use these records and this map instead of the boot's.
    void UseData(const std::vector<StaffManagementData>* records, std::map<std::string, int>* increments);

private:
    // Adds each record's share of types[k] to totals[k], record by record.
    void Sum(const IncrementType* types, float* totals, std::size_t count) const;
    // The records and increments taken at the end of the boot; before that, the data manager's and the
    // profile's own, so a reader during the load (the sugar reserve refilling for the time away) already
    // sees the player's staff settings.
    const std::vector<StaffManagementData>* Data() const;
    const std::map<std::string, int>* Increments() const;

    const std::vector<StaffManagementData>* m_staffData = nullptr;
    std::map<std::string, int>* m_staffIncrements = nullptr;
    std::map<std::string, int> m_ownIncrements;
    bool m_inGame = false;  // woken in a running game, so the registry is there to ask
};

}  // namespace Caramora
