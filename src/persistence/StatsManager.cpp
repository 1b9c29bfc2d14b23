/*
 * Sends counter changes to one record, chosen by Values(), adds each frame's time to it and
 * publishes it as a state report. The report provider captures this object, so OnDestroy has to
 * remove it.
 */
#include "src/persistence/StatsManager.h"

#include "engine/core/Runtime.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {
namespace {
constexpr const char* kStateReportName = "statistics";
}  // namespace

void StatsManager::Awake() {
    GlobalController::Register(*this);
    StateReport::SetProvider(kStateReportName, [this](nlohmann::json& state) {
        nlohmann::json& stats = state["statistics"];
        auto write = [&stats](const char* name, const auto& value) { stats[name] = value; };
        Stats::SaveFields(Values(), write);
    });
}

void StatsManager::OnDestroy() {
    StateReport::RemoveProvider(kStateReportName);
}

void StatsManager::Start() {
    m_crProfileManager = GlobalController::ProfileManager();
}

void StatsManager::Update() {
    Values().m_timeActivelyPlayed += eng::Runtime::Get().DeltaTime();
}

void StatsManager::RecordEarningBonus(double bonus) {
    // The cast truncates, so 0.259 is recorded as 25.
    const int percent = static_cast<int>(bonus * 100);
    if (percent > Values().m_highestEarningBonus) Values().m_highestEarningBonus = percent;
}

// Looks the profile up on demand, so it also works before Start. The result may be either record;
// fetch it anew rather than keeping the reference.
Stats& StatsManager::Values() {
    if (!m_crProfileManager) m_crProfileManager = GlobalController::ProfileManager();
    ProfileManager* profile = m_crProfileManager.Get();
    return profile ? profile->State().stats : m_unsaved;
}

}  // namespace Caramora
