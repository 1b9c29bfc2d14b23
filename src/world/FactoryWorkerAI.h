#pragma once
// One factory worker: walks to a workstation, turns to face it, works there a while, then picks
// another; dressed in one of the chosen scientist theme's variants.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "src/world/FactoryWaypointData.h"

namespace eng {
class NavAgent;
}

namespace Caramora {

class FactoryAIManager;

class FactoryWorkerAI : public eng::Component {
public:
    enum class WorkerStates { eArrivedAtWaypoint = 0, eTravellingToWaypoint = 1, eNumOfStates = 2 };
    // Remaining distance at which a worker counts as arrived.
    static constexpr float kROTATE_DISTANCE_WAYPOINT_OFFSET = 0.3f;

    struct ScientistTheme {
        std::string m_uid;
        eng::Handle<eng::Object> m_parent;  // holds that theme's model variants
    };

    float wanderTimer = 8;
    float rotateToWaypointSpeed = 4;
    std::vector<ScientistTheme> m_scientistThemes;

    void Start() override;
    void Update() override;

    // Shows the theme's variant for `spawnIndex` (random once the variants run out).
    void SetupWorker(const std::string& themeUid, int spawnIndex);
    void ChooseWaypoint();
    WorkerStates State() const { return m_state; }
    const FactoryWaypointData& CurrentWaypoint() const { return m_currentWaypoint; }
    // The variant shown, or -1.
    int ShownVariant() const { return m_variant; }
    // The scientist theme worn ("" before one is found).
    const std::string& Theme() const { return m_theme; }

private:
    WorkerStates m_state = WorkerStates::eTravellingToWaypoint;
    float m_timer = 0;
    FactoryWaypointData m_currentWaypoint;
    bool m_rotateToWaypoint = false;
    int m_variant = -1;
    std::string m_theme;
    eng::Handle<FactoryAIManager> m_manager;
    eng::NavAgent* m_agent = nullptr;
};

}  // namespace Caramora
