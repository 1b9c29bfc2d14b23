#pragma once
// Makes an agent bob up and down as it travels.

#include "engine/core/Component.h"

namespace Caramora {

class BobbleAIAgent : public eng::Component {
public:
    float frequency = 10;
    float magnitude = 0.05f;

    void Start() override;
    void Update() override;
};

}  // namespace Caramora
