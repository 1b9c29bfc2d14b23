#pragma once
// The efficiency page of the compete menu: the player's score and what it is made of, the ranks just
// worse, current and just better with their thresholds and icons, the trophy total, and the time
// to the next trophy award.

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/FullScreenSubMenuBase.h"

namespace Caramora {

class EfficiencyUIController : public FullScreenSubMenuBase {
public:
    // Set up in the template.
    eng::Handle<eng::ui::Text> m_scoreText;
    eng::Handle<eng::ui::Text> m_termsText;
    eng::Handle<eng::ui::Text> m_previousRankText;
    eng::Handle<eng::ui::Text> m_currentRankText;
    eng::Handle<eng::ui::Text> m_nextRankText;
    eng::Handle<eng::ui::Image> m_previousRankIcon;
    eng::Handle<eng::ui::Image> m_currentRankIcon;
    eng::Handle<eng::ui::Image> m_nextRankIcon;
    eng::Handle<eng::ui::Text> m_trophyText;
    eng::Handle<eng::ui::Text> m_countdownText;

    void BuildMenu() override;
    void Update() override;

private:
    void Refresh();
    static void ShowIcon(eng::ui::Image* icon, float threshold);
};

}  // namespace Caramora
