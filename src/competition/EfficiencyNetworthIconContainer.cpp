/*
 * Finds the rank icon for a percentage and puts it on a UI image, hiding the image when there is
 * none.
 */
#include "src/competition/EfficiencyNetworthIconContainer.h"

#include "engine/core/Object.h"
#include "src/competition/LeaderboardLists.h"

namespace Caramora {

std::optional<std::string> EfficiencyNetworthIconContainer::GetEfficiencyImageForPosition(
    float position) const {
    const auto index = LeaderboardLists::IconIndexForPosition(position, m_EfficiencyPosition);
    // The bounds and sprites are separate lists, so a bound without a sprite counts as no icon.
    if (!index || *index >= m_EfficiencyImages.size()) return std::nullopt;
    return m_EfficiencyImages[*index];
}

void EfficiencyNetworthIconContainer::ShowIcon(eng::ui::Image* image, float position) const {
    if (!image) return;
    const auto sprite = GetEfficiencyImageForPosition(position);
    image->gameObject().SetActive(sprite.has_value());
    if (sprite) image->sprite = *sprite;
}

}  // namespace Caramora
