#include "src/staff/StaffManager.h"

#include "engine/platform/Log.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {

void StaffManager::Awake() {
    m_inGame = true;
    GlobalController::Register(*this);
    ProductionSources::SetStaff(*this);
    ProfileManager::Listen(ProfileManager::Listener::Staff, {this, [this] { PreloaderFinished(); }, {}});
}

// A manager that is absent leaves its pointer as it was.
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
    float total = 0;
    Sum(&type, &total, 1);
    return total;
}

std::array<float, 4> StaffManager::CalculateModifiers(const Kinds& types) const {
    std::array<float, 4> totals{};
    Sum(types.data(), totals.data(), types.size());
    return totals;
}

const std::vector<StaffManagementData>* StaffManager::Data() const {
    if (m_staffData || !m_inGame) return m_staffData;
    DataManager* data = GlobalController::DataManager();
    return data ? &data->GetCopyOfStaffManagementData() : nullptr;
}

const std::map<std::string, int>* StaffManager::Increments() const {
    if (m_staffIncrements || !m_inGame) return m_staffIncrements;
    ProfileManager* profile = GlobalController::ProfileManager();
    return profile ? &profile->GetStaffManagementIncrements() : nullptr;
}

void StaffManager::Sum(const IncrementType* types, float* totals, std::size_t count) const {
    const std::vector<StaffManagementData>* records = Data();
    if (!records) {
        eng::Log::Error("m_staffData isn't ready!");
        return;
    }
    for (const StaffManagementData& record : *records) {
        int increment = -1;  // looked up once, for the first kind the record moves
        for (std::size_t k = 0; k < count; ++k) {
            const float perIncrement =
                (record.m_incrementType1 == types[k] ? record.m_perTapIncrement1 : 0.0f) +
                (record.m_incrementType2 == types[k] ? record.m_perTapIncrement2 : 0.0f);
            if (perIncrement == 0) continue;
            if (increment < 0) increment = GetIncrement(record.m_uid);
            totals[k] += perIncrement * static_cast<float>(increment);
        }
    }
}

int StaffManager::GetIncrement(const std::string& uid) const {
    const std::map<std::string, int>* increments = Increments();
    if (!increments) return 0;
    const auto found = increments->find(uid);
    return found == increments->end() ? 0 : found->second;
}

void StaffManager::UpdateIncrement(const std::string& uid, int value) {
    // A change made before there is a map goes to the manager's own one, so GetIncrement can still
    // read it back.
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
