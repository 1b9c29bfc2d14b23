#pragma once

#include "engine/core/Component.h"
#include "src/data/CaramoraUpgradesSet.h"

namespace Caramora {

class BuildingUpgradeEntry : public eng::Component {
public:
    void InitEntry(const CaramoraUpgradesSet& upgradeData) { m_UpgradeData = &upgradeData; }

private:
    const CaramoraUpgradesSet* m_UpgradeData = nullptr;
};

}  // namespace Caramora
