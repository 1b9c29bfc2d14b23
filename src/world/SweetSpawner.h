#pragma once
// Marks where the production line's sweets appear: it hands its position to the line's spawner.

#include "engine/core/Component.h"

namespace Caramora {

class SweetSpawner : public eng::Component {
public:
    void Start() override;
};

}  // namespace Caramora
