#pragma once
// The world around a factory, laid out from the layout's "traffic" section: the roads, the railway
// and the dock, the routes with their spawners, the railway crossing and the crossroads' lights
// wired to the routes' waiting points, the golden rams and the planes' sky, all run by one
// EnvironmentManager.

#include <nlohmann/json_fwd.hpp>

namespace eng {
class Object;
class Scene;
}  // namespace eng

namespace Caramora {

struct WorldServices;

class TrafficPrefabs {
public:
    // `trees`, `ducks` and `sheep` are the parents of the scenery whose density the staff settings set.
    static void Build(eng::Scene& scene, const nlohmann::json& traffic, const WorldServices& services,
                      eng::Object& trees, eng::Object& ducks, eng::Object& sheep);
};

}  // namespace Caramora
