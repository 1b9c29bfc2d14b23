/*
 * Takes one filled SingularUpgradeArgs at construction and then only hands its fields out; there
 * is no setter, so the loader has to settle every value beforehand.
 */
#pragma once
// One level of an upgrade line: its price, build time, gain, net worth and presentation. Immutable.

#include <optional>
#include <string>

#include "src/data/SingularUpgradeArgs.h"

namespace Caramora {

class CaramoraUpgradesSingular {
public:
    // Taken by value and moved, so a caller passing a temporary spares copying the strings.
    explicit CaramoraUpgradesSingular(SingularUpgradeArgs args) : m_args(std::move(args)) {}

    double GetCost() const { return m_args.cost; }
    float GetBuildTime() const { return m_args.buildTime; }
    CRDataTypes::eCostTypes GetCostType() const { return m_args.costType; }
    const std::string& GetIconPath() const { return m_args.iconPath; }
    double GetDeltaValue() const { return m_args.deltaValue; }
    double GetFactoryValue() const { return m_args.factoryValue; }
    int GetUpgradeLevel() const { return m_args.upgradeLevel; }
    int GetTier() const { return m_args.tier; }
    const std::string& GetResoucePath() const { return m_args.resourcePath; }
    const std::string& GetLocTitleId() const { return m_args.locTitleId; }
    const std::string& GetLocDescId() const { return m_args.locDescId; }
    // Empty when the level has no prerequisite; test it before reading the uid or level inside.
    const std::optional<RequiredUpgrade>& GetRequiredUpgrade() const { return m_args.required; }

private:
    SingularUpgradeArgs m_args;
};

}  // namespace Caramora
