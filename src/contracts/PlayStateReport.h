#pragma once
// Adds the player's progress through the game to a headless run's state: the factory upgrade levels
// owned, the vehicles on hire per kind, the sweet path, the factory scene in use and the open menus.

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

namespace Caramora {

class PlayStateReport : public eng::Component {
public:
    static constexpr const char* kStateReportName = "PlayStateReport";

    void Awake() override;
    void OnDestroy() override;

    static void Write(nlohmann::json& state);
};

}  // namespace Caramora
