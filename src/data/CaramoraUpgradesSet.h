#pragma once
// One upgrade line: a UID, what its levels raise, and the levels in the order they are bought.
// Indexes are 0-based positions in the level list (level number - 1 in well-formed tables); an index
// outside the list throws std::out_of_range.

#include <optional>
#include <string>
#include <vector>

#include "src/data/CaramoraUpgradesSingular.h"

namespace Caramora {

class CaramoraUpgradesSet {
public:
    CaramoraUpgradesSet(std::string uniqueIdentifier, CRDataTypes::eModifierTypes modifierType, int baseTier);

    void AddSingluarUpgrade(SingularUpgradeArgs args);

    // The level number of the last level in the list, not the number of levels; 0 while empty.
    int GetMaxLevels() const;
    // The levels a row can offer: the last level's number, bounded by the levels the list holds.
    int GetOfferableLevels() const;
    double GetCost(int index) const { return At(index).GetCost(); }
    float GetBuildTimeForSingularUpgrade(int index) const { return At(index).GetBuildTime(); }
    double GetDeltaValueForSingularUpgrade(int index) const { return At(index).GetDeltaValue(); }
    double GetFactoryValueForSingularUpgrade(int index) const { return At(index).GetFactoryValue(); }
    int GetTierForLevel(int index) const { return At(index).GetTier(); }
    const std::string& GetLocIdTitleForLevel(int index) const { return At(index).GetLocTitleId(); }
    const std::string& GetLocIdDescForLevel(int index) const { return At(index).GetLocDescId(); }
    const std::string& GetIconPathForLevel(int index) const { return At(index).GetIconPath(); }
    const std::string& GetResourcePath(int index) const { return At(index).GetResoucePath(); }
    const std::optional<RequiredUpgrade>& GetRequiredUpgradeForLevel(int index) const {
        return At(index).GetRequiredUpgrade();
    }
    CRDataTypes::eCostTypes GetCostType(int index) const { return At(index).GetCostType(); }
    const CaramoraUpgradesSingular& GetSingularUpgradeByIndex(int index) const { return At(index); }
    const std::vector<CaramoraUpgradesSingular>& GetSingularUpgradesList() const {
        return m_singularUpgrades;
    }

    const std::string& GetUniqueIdentifier() const { return m_uniqueIdentifier; }
    CRDataTypes::eModifierTypes GetModifierType() const { return m_modifierType; }
    int GetBaseTier() const { return m_baseTier; }

private:
    const CaramoraUpgradesSingular& At(int index) const;

    std::vector<CaramoraUpgradesSingular> m_singularUpgrades;
    std::string m_uniqueIdentifier;
    CRDataTypes::eModifierTypes m_modifierType;
    int m_baseTier;
};

}  // namespace Caramora
