#pragma once
// The in-game notice column on the heads-up display: the button template, the pool under the
// column, and the notification manager with what it reads and opens, which it then hands to the
// quests, the jobs and the timed money reward.

namespace eng {
class Object;
class Scene;
}  // namespace eng

namespace Caramora {

class TopBarController;

class NotificationPrefabs {
public:
    static constexpr int kPoolSize = 5;

    // After the economy's objects (the tap controller and the timed reward) are in the scene.
    static void Build(eng::Scene& scene, eng::Object& hud, TopBarController* topBar);
};

}  // namespace Caramora
