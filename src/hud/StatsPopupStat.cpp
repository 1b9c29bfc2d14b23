/*
 * Writes a row's title, value and background colour through its handles, leaving out a part whose
 * handle yields null.
 */
#include "src/hud/StatsPopupStat.h"

namespace Caramora {

void StatsPopupStat::SetTitle(const std::string& title) {
    if (eng::ui::Text* name = m_statNameText.Get()) name->text = title;
}

void StatsPopupStat::SetData(eng::Color colour, const std::string& value) {
    if (eng::ui::Image* background = m_background.Get()) background->color = colour;
    if (eng::ui::Text* text = m_statValueText.Get()) text->text = value;
}

}  // namespace Caramora
