#pragma once
// A golden ram: shown only while the environment has handed it a schedule record whose time has come
// and whose lifetime has not run out. A tap pays the ram's reward once and frees the record, which
// the environment schedules again.

#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/platform/SessionValue.h"
#include "src/interaction/BeepAction.h"
#include "src/persistence/ProfileRecords.h"

namespace Caramora {

class SceneryRandom;

class RamAction : public BeepAction {
public:
    // `records` is the saved schedule the ram's record lives in; `random` spreads the reward.
    RamAction(std::vector<RamData>& records, SceneryRandom& random)
        : m_records(&records), m_random(&random) {}

    void Awake() override;
    void OnDestroy() override;
    void OnInteract() override;

    // The index of the record the ram holds, or -1.
    int RecordIndex() const { return m_ramDataRef; }
    bool HasRecord() const { return m_ramDataRef >= 0; }
    void AssignRecord(int index) { m_ramDataRef = index; }
    void DropRecord() { m_ramDataRef = -1; }

    static std::vector<RamAction*> GetRamActions();

private:
    static std::vector<eng::Handle<RamAction>>& Registry();

    std::vector<RamData>* m_records;
    SceneryRandom* m_random;
    int m_ramDataRef = -1;
};

}  // namespace Caramora
