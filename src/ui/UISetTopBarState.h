#pragma once
// Shows or hides the heads-up top bar it sits on (the loading indicator hides it while it shows).

#include "engine/core/Component.h"

namespace Caramora {

class UISetTopBarState : public eng::Component {
public:
    void SetTopBarState(bool shown);
    bool IsShown() const { return m_shown; }

private:
    bool m_shown = true;
};

}  // namespace Caramora
