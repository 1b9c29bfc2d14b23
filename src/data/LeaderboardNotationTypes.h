#pragma once
// The digits that stand for a money band when a net worth is posted to the leaderboard.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Caramora {

class LeaderboardNotationTypes {
public:
    static std::vector<LeaderboardNotationTypes> LoadTable(const nlohmann::json& rows);

    const std::string& GetDigitValue() const { return m_DigitValue; }
    const std::string& GetNotation() const { return m_Notation; }

    std::string m_DigitValue;
    std::string m_Notation;
};

}  // namespace Caramora
