#pragma once
// The sizes and rarities an upgrade quote can be drawn with, in table order (the quote generator
// picks a size by position and walks the rarity rows adding up their chances).

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "src/data/Rarity.h"

namespace Caramora {

class QuoteTypesData {
public:
    class QuoteTypesSize {
    public:
        const std::string& GetSize() const { return m_size; }
        float GetRatioMin() const { return m_ratioMin; }
        float GetRatioMax() const { return m_ratioMax; }

        std::string m_size;
        float m_ratioMin = 0;
        float m_ratioMax = 0;
    };

    class QuoteTypesValue {
    public:
        Rarity GetRarity() const { return m_rarity; }
        float GetCostMod() const { return m_costMod; }
        float GetDeltaMod() const { return m_deltaMod; }
        float GetSpawnChance() const { return m_SpawnChance; }
        float GetQuoteScore() const { return m_QuoteScore; }

        Rarity m_rarity = Rarity::COMMON;
        float m_costMod = 0;
        float m_deltaMod = 0;
        float m_SpawnChance = 0;
        float m_QuoteScore = 0;
    };

    static QuoteTypesData LoadTables(const nlohmann::json& sizeRows, const nlohmann::json& valueRows);

    std::vector<QuoteTypesSize> m_quoteTypesSizeList;
    std::vector<QuoteTypesValue> m_quoteTypesValuesList;
};

}  // namespace Caramora
