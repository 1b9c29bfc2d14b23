#pragma once
// One factory site, laid out from content/Scenes/<name>.json.

#include <string>

namespace eng {
class Scene;
}

namespace Caramora {

class FactoryScene {
public:
    static void Build(eng::Scene& scene);
};

}  // namespace Caramora
