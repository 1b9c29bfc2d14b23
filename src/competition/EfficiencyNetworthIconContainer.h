#pragma once
// The rank icons: one sprite per band of percentages, each with its upper bound in tenths of a
// percent, best band first.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace Caramora {

class EfficiencyNetworthIconContainer : public eng::Component {
public:
    std::vector<std::string> m_EfficiencyImages;
    std::vector<int> m_EfficiencyPosition;

    // The icon of the first band whose bound the percentage reaches; absent beyond the last.
    std::optional<std::string> GetEfficiencyImageForPosition(float position) const;
    // Shows that icon on `image`, or hides the image beyond the last band.
    void ShowIcon(eng::ui::Image* image, float position) const;
};

}  // namespace Caramora
