#pragma once
// A theme as the shop offers it, and the rules that unlock it: a contract level, a best efficiency
// rank (1 is the best) and the price in premium currency. The two default themes are free.

#include <string>

#include "src/data/ThemeData.h"

namespace Caramora {

struct ThemeOffer {
    static constexpr const char* kTerrainDefault = "UID_DEFAULT";
    static constexpr const char* kScientistDefault = "UID_SCIENTIST_THEME_DEFAULT";

    ThemeData::Type type = ThemeData::Type::Invalid;
    std::string uid;
    unsigned cost = 0;
    int contractLvReq = -1;
    int efficiencyLvReq = -1;

    static const char* DefaultUid(ThemeData::Type type);
    bool IsDefault() const { return !uid.empty() && uid == DefaultUid(type); }

    static bool MeetsHardCurrency(int balance, unsigned cost) { return balance >= 0 && static_cast<unsigned>(balance) >= cost; }
    // -1: no requirement.
    static bool MeetsContractLv(int contractLevel, int required) { return required == -1 || contractLevel >= required; }
    // -1: no requirement; a player never ranked (-1) meets none.
    static bool MeetsEfficiencyRank(int bestRank, int required) {
        return required == -1 || (bestRank != -1 && bestRank <= required);
    }
};

}  // namespace Caramora
