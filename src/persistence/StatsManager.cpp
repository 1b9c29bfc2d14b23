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
        Stats::SaveFields(m_stats, write);
    });
}

void StatsManager::OnDestroy() {
    StateReport::RemoveProvider(kStateReportName);
}

void StatsManager::Start() {
    m_crProfileManager = GlobalController::ProfileManager();
    if (m_crProfileManager) m_stats = m_crProfileManager->PlayerStatsFromSave();
}

void StatsManager::Update() {
    m_stats.m_timeActivelyPlayed += eng::Runtime::Get().DeltaTime();
    MirrorToProfile();
}

void StatsManager::RecordEarningBonus(double bonus) {
    const int percent = static_cast<int>(bonus * 100);
    if (percent <= m_stats.m_highestEarningBonus) return;
    m_stats.m_highestEarningBonus = percent;
    MirrorToProfile();
}

void StatsManager::MirrorToProfile() {
    if (m_crProfileManager) m_crProfileManager->PlayerStatsFromSave() = m_stats;
}

void StatsManager::DebugReset() {
    if (m_crProfileManager) m_stats = m_crProfileManager->PlayerStatsFromSave();
}

}  // namespace Caramora
