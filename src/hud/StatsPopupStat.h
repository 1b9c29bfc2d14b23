#pragma once
// One row of the stats popup: a title, a value and a background that turns red on a warning.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Caramora {

class StatsPopupStat : public eng::Component {
public:
    void SetTitle(const std::string& title);
    void SetData(eng::Color colour, const std::string& value);

    eng::Handle<eng::ui::Text> m_statNameText;
    eng::Handle<eng::ui::Text> m_statValueText;
    eng::Handle<eng::ui::Image> m_background;
};

}  // namespace Caramora
