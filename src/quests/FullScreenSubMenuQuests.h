#pragma once
// The quests page: every achieved quest first, then the quests under way in chain order until five
// rows are shown, and a collect-all button above them once more than one quest is ready (with a
// session and a connection). A "RefreshQuestUI" rebuilds the rows on the next frame.

#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "src/core/IEventManager.h"
#include "src/data/Quest.h"
#include "src/ui/FullScreenSubMenuBase.h"

namespace Caramora {

class QuestManager;

class FullScreenSubMenuQuests : public FullScreenSubMenuBase {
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
    void RefreshRequested(const Orlu::Events::EventArg& = {}) { m_refresh = true; }
    void CollectAllPressed();

private:
    void BuildList();
    void ClearList();

    std::vector<eng::Handle<eng::Object>> m_rows;
    bool m_refresh = false;
    bool m_listening = false;
    int m_collectAllListener = 0;
};

}  // namespace Caramora
