/*
 * Holds one accident row as plain values with read accessors. LoadTable fills the fields and
 * returns the records by value, so they belong to the caller and need neither the JSON nor the
 * check afterwards. A record built without a row has empty texts and zero numbers.
 */
#pragma once
// An accident that can strike the factory: how soon, how hard, and when it resolves by itself.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "src/data/LocalisationCheck.h"

namespace Caramora {

class AccidentDataTypes {
public:
    // The result has one entry for each element of `rows`, so positions match.
    static std::vector<AccidentDataTypes> LoadTable(const nlohmann::json& rows,
                                                    const LocalisationCheck& check);

    const std::string& Uid() const { return m_uid; }
    const std::string& LocInProgress() const { return m_locInProgress; }
    const std::string& LocResolved() const { return m_locResolved; }
    int BaseRateMin() const { return m_baseRateMin; }
    int BaseRateMax() const { return m_baseRateMax; }
    double BaseProductionModifierPercentage() const { return m_baseProductionModifierPercentage; }
    int AutoResolveTime() const { return m_autoResolveTime; }

    std::string m_uid;
    std::string m_locInProgress;
    std::string m_locResolved;
    int m_baseRateMin = 0;
    int m_baseRateMax = 0;
    double m_baseProductionModifierPercentage = 0;
    int m_autoResolveTime = 0;
};

}  // namespace Caramora
