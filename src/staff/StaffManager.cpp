#include "src/staff/StaffManager.h"

#include "engine/platform/Log.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {

void StaffManager::Awake() {
    GlobalController::Register(*this);
    ProductionSources::SetStaff(*this);
    ProfileManager::Listen(ProfileManager::Listener::Staff, {this, [this] { PreloaderFinished(); }, {}});
}

void StaffManager::PreloaderFinished() {
    if (DataManager* data = GlobalController::DataManager())
        m_staffData = &data->GetCopyOfStaffManagementData();
    if (ProfileManager* profile = GlobalController::ProfileManager())
        m_staffIncrements = &profile->GetStaffManagementIncrements();
}

void StaffManager::UseData(const std::vector<StaffManagementData>* records,
                           std::map<std::string, int>* increments) {
    m_staffData = records;
    m_staffIncrements = increments;
}

float StaffManager::CalculateModifier(IncrementType type) const {
    if (!m_staffData) {
        eng::Log::Error("m_staffData isn't ready!");
        return 0;
    }
    float total = 0;
    for (const StaffManagementData& record : *m_staffData) {
        const float perIncrement = (record.m_incrementType1 == type ? record.m_perTapIncrement1 : 0.0f) +
                                   (record.m_incrementType2 == type ? record.m_perTapIncrement2 : 0.0f);
        if (perIncrement != 0) total += perIncrement * static_cast<float>(GetIncrement(record.m_uid));
    }
    return total;
}

int StaffManager::GetIncrement(const std::string& uid) const {
    if (!m_staffIncrements) return 0;
    const auto found = m_staffIncrements->find(uid);
    return found == m_staffIncrements->end() ? 0 : found->second;
}

void StaffManager::UpdateIncrement(const std::string& uid, int value) {
    if (!m_staffIncrements) m_staffIncrements = &m_ownIncrements;
    (*m_staffIncrements)[uid] = value;
}

std::map<std::string, int>& StaffManager::GetData() {
    if (!m_staffIncrements) {
        eng::Log::Error("StaffManager::GetData has null staff incremenets");
        m_staffIncrements = &m_ownIncrements;
    }
    return *m_staffIncrements;
}

}  // namespace Caramora
