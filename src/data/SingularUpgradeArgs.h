#pragma once
// The values that make one level of an upgrade line.

#include <optional>
#include <string>

#include "src/data/CRDataTypes.h"
#include "src/data/RequiredUpgrade.h"

namespace Caramora {

struct SingularUpgradeArgs {
    std::string locTitleId;
    std::string locDescId;
    std::string iconPath;
    double cost = 0;
    float buildTime = 0;
    double deltaValue = 0;
    double factoryValue = 0;
    int upgradeLevel = 0;
    int tier = 0;
    std::string resourcePath;
    CRDataTypes::eCostTypes costType = CRDataTypes::eCostTypes::INVALID;
    std::optional<RequiredUpgrade> required;
};

}  // namespace Caramora
