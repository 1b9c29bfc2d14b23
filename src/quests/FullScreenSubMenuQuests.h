#pragma once
// The quests page: every achieved quest first, then the quests under way in chain order until five
// rows are shown, and a collect-all button above them once more than one quest is ready (with a
// session and a connection). A "RefreshQuestUI" rebuilds the rows on the next frame.

#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "src/data/Quest.h"
#include "src/quests/RebuiltSubMenu.h"

namespace Caramora {

class QuestManager;

class FullScreenSubMenuQuests : public RebuiltSubMenu {
public:
    static constexpr std::size_t kShownQuests = 5;

    // Set up in the template.
    eng::Handle<eng::Object> m_header;
    eng::Handle<eng::ui::Button> m_collectAllButton;
    eng::Prefab m_entryPrefab;

    void BuildMenu() override;
    void CloseMenu() override;
    void Update() override;

    // The quests the page shows, in order.
    static std::vector<Quest> ShownQuests(const QuestManager& quests);
    void CollectAllPressed();

private:
    void BuildList() override;

    int m_collectAllListener = 0;
};

}  // namespace Caramora
