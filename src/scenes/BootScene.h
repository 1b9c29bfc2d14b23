#pragma once
// The first scene: registry, event bus, the managers (switched off, woken by the preloader in
// order) and the boot screen with its loading bar.

namespace eng {
class Scene;
}

namespace Caramora {

class BootScene {
public:
    static constexpr const char* kPath = "Caramora/Scenes/Boot";
    static void Build(eng::Scene& scene);
};

}  // namespace Caramora
