#pragma once
// The heads-up tapping bonus: the current earning bonus as a signed percentage, green while it helps
// and red while it hurts; pressing it opens the stats once the tutorial is over.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Caramora {

class UpdateUICurrentBonus : public eng::Component {
public:
    static constexpr eng::Color kGain{0.2f, 0.8f, 0.2f, 1};
    static constexpr eng::Color kLoss{1, 0, 0, 1};

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // "+1.5%" for a bonus of 0.015; a negative bonus keeps its own sign.
    static std::string BonusText(float percent);
    void ButtonPressed();

    eng::Handle<eng::ui::Text> m_text;
    eng::Handle<eng::ui::Image> m_infoFill;
    eng::Handle<eng::ui::Button> m_button;

private:
    static bool TutorialFinished();

    int m_buttonListener = 0;
};

}  // namespace Caramora
