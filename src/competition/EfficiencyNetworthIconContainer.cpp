#include "src/competition/EfficiencyNetworthIconContainer.h"

#include "src/competition/LeaderboardLists.h"

namespace Caramora {

std::optional<std::string> EfficiencyNetworthIconContainer::GetEfficiencyImageForPosition(float position) const {
    const auto index = LeaderboardLists::IconIndexForPosition(position, m_EfficiencyPosition);
    if (!index || *index >= m_EfficiencyImages.size()) return std::nullopt;
    return m_EfficiencyImages[*index];
}

}  // namespace Caramora
