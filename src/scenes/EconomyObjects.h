#pragma once
// The running factory's objects of the global scene: the tap controller with its production control,
// the earn-rate and bonus widgets, the boost timers, the staff button, the reward controller and the
// early-access object. The sugar storage is shown by the top bar.

namespace eng {
class Object;
class Scene;
}  // namespace eng

namespace Caramora {

class EconomyObjects {
public:
    // `hud` is the heads-up canvas the on-screen pieces go on.
    static void Build(eng::Scene& scene, eng::Object& hud);
};

}  // namespace Caramora
