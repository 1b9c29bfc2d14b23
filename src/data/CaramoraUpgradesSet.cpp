/*
 * Keeps one upgrade's levels in the order they were added. Level numbers come from the entries
 * themselves while indexes are positions, so the two can differ. The getters that take an index go
 * through At, which checks it.
 */
#include "src/data/CaramoraUpgradesSet.h"

#include <algorithm>
#include <stdexcept>

namespace Caramora {

CaramoraUpgradesSet::CaramoraUpgradesSet(std::string uniqueIdentifier,
                                         CRDataTypes::eModifierTypes modifierType, int baseTier)
    : m_uniqueIdentifier(std::move(uniqueIdentifier)), m_modifierType(modifierType), m_baseTier(baseTier) {}

void CaramoraUpgradesSet::AddSingluarUpgrade(SingularUpgradeArgs args) {
    // Appending may move the list's storage, so references taken from it earlier must not be kept.
    m_singularUpgrades.emplace_back(std::move(args));
}

int CaramoraUpgradesSet::GetMaxLevels() const {
    return m_singularUpgrades.empty() ? 0 : m_singularUpgrades.back().GetUpgradeLevel();
}

int CaramoraUpgradesSet::GetOfferableLevels() const {
    // A last level numbered 12 in a list of 10 gives 10; one numbered 3 gives 3.
    return std::min(GetMaxLevels(), static_cast<int>(m_singularUpgrades.size()));
}

const CaramoraUpgradesSingular& CaramoraUpgradesSet::At(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_singularUpgrades.size())
        throw std::out_of_range("Upgrade " + m_uniqueIdentifier + " has no level at index " +
                                std::to_string(index));
    return m_singularUpgrades[static_cast<std::size_t>(index)];
}

}  // namespace Caramora
