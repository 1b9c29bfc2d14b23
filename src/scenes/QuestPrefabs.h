#pragma once
// The quests and jobs interface: the quest row and the job row (registered as prefab resources), the
// headers of the two pages, and the heads-up widget of the current quest.

#include "engine/core/Object.h"
#include "engine/platform/Resources.h"

namespace Caramora {

class FullScreenSubMenuJobs;
class FullScreenSubMenuQuests;

class QuestPrefabs {
public:
    static constexpr const char* kQuestEntry = "Prefabs/UI/QuestEntry";
    static constexpr const char* kTaskEntry = "Prefabs/UI/TaskEntry";

    static void Register(eng::Resources& resources);
    // The band above the quest rows with the collect-all button.
    static void QuestsHeader(eng::Object& page, FullScreenSubMenuQuests& menu);
    // The band above the job rows with the re-roll countdown.
    static void JobsHeader(eng::Object& page, FullScreenSubMenuJobs& menu);
    // The current quest under the top bar, on the right.
    static void CurrentQuestWidget(eng::Object& hud);
};

}  // namespace Caramora
