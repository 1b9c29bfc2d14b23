#pragma once
// The golden rams' timetable: three saved records in UTC, each scheduled a random while ahead with
// a lifetime, handed to the rams in the scene, shown while due and freed once expired or tapped.
// Because the records are saved, appearances and expiries carry on across restarts and time away.

#include <vector>

#include "engine/platform/DateTime.h"
#include "src/persistence/ProfileRecords.h"

namespace Caramora {

class RamAction;
class SceneryRandom;

class GoldenRamSchedule {
public:
    static constexpr int c_maxGoldenRams = 3;

    struct Times {
        float m_goldenRamMinSpawnTime = 3600;
        float m_goldenRamMaxSpawnTime = 14400;
        float m_goldenRamExpireTime = 36000;
    };

    GoldenRamSchedule(Times times, SceneryRandom& random) : m_times(times), m_random(&random) {}

    // One frame's pass over the records and the rams: schedule and hand out free records, then show
    // the rams that are due and hide (and free) the expired ones.
    void Update(std::vector<RamData>* records, const std::vector<RamAction*>& rams, eng::DateTime now) const;

private:
    void Assign(std::vector<RamData>& records, const std::vector<RamAction*>& rams, eng::DateTime now) const;
    static void ShowAndHide(std::vector<RamData>& records, const std::vector<RamAction*>& rams,
                            eng::DateTime now);

    Times m_times;
    SceneryRandom* m_random;
};

}  // namespace Caramora
