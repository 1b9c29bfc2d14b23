#pragma once
// Tests raise the factory's totals the only way the game does: by recording a bought quote that
// keeps its values.

#include "src/persistence/ProfileManager.h"

namespace testing_support {

inline void AddBoughtValue(Caramora::ProfileManager& profile, Caramora::CRDataTypes::eModifierTypes line,
                           double gain, double factoryValue = 0) {
    profile.IncrementQuotePurchased(
        {"UID_DISPENSER", 1, Caramora::Rarity::COMMON, 0, 0, line, gain, factoryValue, true});
}

inline void AddRateOfProduction(Caramora::ProfileManager& profile, double gain) {
    AddBoughtValue(profile, Caramora::CRDataTypes::eModifierTypes::RATE_OF_PRODUCTION, gain);
}

inline void AddSweetValue(Caramora::ProfileManager& profile, double gain) {
    AddBoughtValue(profile, Caramora::CRDataTypes::eModifierTypes::SWEET_VALUE, gain);
}

inline void AddNetWorth(Caramora::ProfileManager& profile, double value) {
    AddBoughtValue(profile, Caramora::CRDataTypes::eModifierTypes::RATE_OF_PRODUCTION, 0, value);
}

}  // namespace testing_support
