#include "src/persistence/StatsManager.h"

#include "engine/core/Runtime.h"
#include "src/core/GlobalController.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {

void StatsManager::Awake() {
    GlobalController::Register(*this);
}

void StatsManager::Start() {
    m_crProfileManager = GlobalController::ProfileManager();
}

void StatsManager::Update() {
    Values().m_timeActivelyPlayed += eng::Runtime::Get().DeltaTime();
}

void StatsManager::RecordEarningBonus(double bonus) {
    const int percent = static_cast<int>(bonus * 100);
    if (percent > Values().m_highestEarningBonus) Values().m_highestEarningBonus = percent;
}

Stats& StatsManager::Values() {
    if (!m_crProfileManager) m_crProfileManager = GlobalController::ProfileManager();
    ProfileManager* profile = m_crProfileManager.Get();
    return profile ? profile->State().stats : m_unsaved;
}

}  // namespace Caramora
