#pragma once
// Menus, heads-up display, the camera rig and the managers that need the world.

namespace eng {
class Scene;
}

namespace Caramora {

class GlobalScene {
public:
    static void Build(eng::Scene& scene);
};

}  // namespace Caramora
