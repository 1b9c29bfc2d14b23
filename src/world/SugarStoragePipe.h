#pragma once
// One pipe from the sugar tank to the factory: its material's fill effect shows how much sugar is left.

#include "engine/core/Component.h"

namespace Caramora {

class SugarStoragePipe : public eng::Component {
public:
    static constexpr const char* kFillProperty = "_FillAmount";

    // Shows `fraction` (0..1) of the pipe's height filled.
    void SetFill(float fraction);
    float Fill() const { return m_fill; }

private:
    float m_fill = 1;
};

}  // namespace Caramora
