#pragma once
// One entry of the export capacity: a running transport hire, or the permanent start-up capacity.

#include <string>

#include "engine/platform/DateTime.h"

namespace Caramora {

struct SerializedTransportData {
    std::string upgradeUID;
    int upgradeLevel = 0;
    double upgradeExportLimitedIncrease = 0;
    eng::DateTime expiryTime;

    static constexpr const char* kSaveName = "SerializedTransportData";
    template <class Self, class Visit>
    static void SaveFields(Self& s, Visit& visit) {
        visit("upgradeUID", s.upgradeUID);
        visit("upgradeLevel", s.upgradeLevel);
        visit("upgradeExportLimitedIncrease", s.upgradeExportLimitedIncrease);
        visit("expiryTime", s.expiryTime);
    }
    friend bool operator==(const SerializedTransportData&, const SerializedTransportData&) = default;
};

}  // namespace Caramora
