#pragma once
// The rows and headers of the upgrade pages: a building-upgrade row with its three quotes, the quote
// header, a transport row and the transport header, each registered as a prefab resource.

#include "engine/platform/Resources.h"

namespace Caramora {

class UpgradeRowPrefabs {
public:
    static constexpr const char* kBuildingUpgradeEntry = "Prefabs/UI/BuildingUpgradeEntry";
    static constexpr const char* kQuoteUpgradeMenuHeader = "Prefabs/UI/QuoteUpgradeMenuHeader";
    static constexpr const char* kTransportUpgradeEntry = "Prefabs/UI/TransportUpgradeEntry";
    static constexpr const char* kTransportUpgradeMenuHeader = "Prefabs/UI/TransportUpgradeMenuHeader";

    static void Register(eng::Resources& resources);
};

}  // namespace Caramora
