#include "src/world/GoldenRamSchedule.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "src/interaction/RamAction.h"
#include "src/interaction/SceneryRandom.h"

namespace Caramora {
namespace {

bool Holds(const std::vector<RamAction*>& rams, int record) {
    return std::any_of(rams.begin(), rams.end(),
                       [record](const RamAction* r) { return r->RecordIndex() == record; });
}

}  // namespace

void GoldenRamSchedule::Update(std::vector<RamData>* records, const std::vector<RamAction*>& rams,
                               eng::DateTime now) const {
    if (!records) {
        eng::Log::Error("UpdateGoldenRamTimers RamData is null");
        return;
    }
    while (records->size() < c_maxGoldenRams) records->push_back(RamData{});
    if (records->size() != c_maxGoldenRams) {
        eng::Log::Error("Golden Ram Data Count does not match the required");
        return;
    }
    if (rams.empty()) return;
    const auto holding =
        std::count_if(rams.begin(), rams.end(), [](const RamAction* r) { return r->HasRecord(); });
    if (holding > c_maxGoldenRams) {
        eng::Log::Error("Assigned Golden Rams exceeds maximum!");
        return;
    }
    if (holding < c_maxGoldenRams) Assign(*records, rams, now);
    ShowAndHide(*records, rams, now);
}

void GoldenRamSchedule::Assign(std::vector<RamData>& records, const std::vector<RamAction*>& rams,
                               eng::DateTime now) const {
    for (int i = 0; i < c_maxGoldenRams; ++i) {
        RamData& record = records[static_cast<std::size_t>(i)];
        if (record.m_maxLifeTime < 0) {
            const float wait =
                m_random->Range(m_times.m_goldenRamMinSpawnTime, m_times.m_goldenRamMaxSpawnTime);
            record.spawnTime = now.AddSeconds(static_cast<double>(wait));
            record.m_maxLifeTime = m_times.m_goldenRamExpireTime;
        }
        if (Holds(rams, i)) continue;
        std::vector<RamAction*> free;
        std::copy_if(rams.begin(), rams.end(), std::back_inserter(free),
                     [](const RamAction* r) { return !r->HasRecord(); });
        if (free.empty()) return;
        free[static_cast<std::size_t>(m_random->Range(0, static_cast<int>(free.size())))]->AssignRecord(i);
    }
}

void GoldenRamSchedule::ShowAndHide(std::vector<RamData>& records, const std::vector<RamAction*>& rams,
                                    eng::DateTime now) {
    for (RamAction* ram : rams) {
        const int index = ram->RecordIndex();
        if (index < 0 || index >= static_cast<int>(records.size())) {
            ram->DropRecord();
            ram->gameObject().SetActive(false);
            continue;
        }
        RamData& record = records[static_cast<std::size_t>(index)];
        if (record.m_maxLifeTime < 0)
            eng::Log::Error("Golden Ram Max Lifetime Should be set to > 0.0f already");
        const bool expired = now > record.spawnTime.AddSeconds(static_cast<double>(record.m_maxLifeTime));
        if (expired) {
            record.m_maxLifeTime = -1;
            ram->DropRecord();
        }
        ram->gameObject().SetActive(!expired && now > record.spawnTime);
    }
}

}  // namespace Caramora
