#pragma once
// Sits in one of the scenes the boot loads and tells the preloader that those scenes are live.

#include "engine/core/Component.h"
#include "engine/platform/SessionValue.h"

namespace Caramora {

class SceneLoaded : public eng::Component {
public:
    static bool IsLoaded() { return isLoaded.Get(); }
    void Start() override { isLoaded = true; }
    void OnDestroy() override { isLoaded = false; }

private:
    static inline eng::SessionValue<bool> isLoaded{false};
};

}  // namespace Caramora
