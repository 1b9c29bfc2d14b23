#pragma once
// The jobs page: the board's jobs, running first, then ready, available and locked (board order
// within each), then one locked slot for every job a later contract opens, and the time to the next
// re-roll above them. A "RefreshJobUI" rebuilds the rows on the next frame.

#include <vector>

#include "engine/platform/Resources.h"
#include "engine/ui/Text.h"
#include "src/quests/RebuiltSubMenu.h"

namespace Caramora {

class DataManager;
class TaskEntryUI;
class MiniQuestManager;

class FullScreenSubMenuJobs : public RebuiltSubMenu {
public:
    // Set up in the template.
    eng::Handle<eng::Object> m_header;
    eng::Handle<eng::ui::Text> m_refreshText;
    eng::Prefab m_entryPrefab;

    void BuildMenu() override;
    void CloseMenu() override;
    void Update() override;

    // Board indexes in the order the page shows them.
    static std::vector<int> ShownOrder(const MiniQuestManager& jobs);
    // The contract level of every locked slot, one per job each later contract opens.
    static std::vector<int> LockedSlotLevels(DataManager& data, int contractIndex);

private:
    void BuildList() override;
    TaskEntryUI* Row(int number);
};

}  // namespace Caramora
