#pragma once
// The island and scientist themes a player can choose, with what unlocks them. A theme's index is its
// row in the whole table, counting both kinds.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "src/core/EnumTraits.h"
#include "src/data/LocalisationCheck.h"

namespace Caramora {

class ThemeData {
public:
    enum class Type { TERRAIN_THEME = 0, SCIENTIST_THEME = 1, Invalid = 2 };

    int m_index = 0;
    std::string m_uid;
    std::string m_locTitleId;
    std::string m_iconPath;
    int m_contractLv = 0;
    int m_efficiencyRank = 0;
};

class TerrainThemeData : public ThemeData {};
class ScientistThemeData : public ThemeData {};

// The two theme lists read from the one "Themes" table.
class ThemeTables {
public:
    // A row of neither kind is logged and dropped.
    static ThemeTables Load(const nlohmann::json& rows, const LocalisationCheck& check);

    std::vector<TerrainThemeData> m_terrain;
    std::vector<ScientistThemeData> m_scientist;
};

}  // namespace Caramora

template <>
struct Orlu::EnumTraits<Caramora::ThemeData::Type> {
    using T = Caramora::ThemeData::Type;
    static constexpr std::array<std::pair<T, std::string_view>, 3> kValues{
        {{T::TERRAIN_THEME, "TERRAIN_THEME"},
         {T::SCIENTIST_THEME, "SCIENTIST_THEME"},
         {T::Invalid, "Invalid"}}};
};
