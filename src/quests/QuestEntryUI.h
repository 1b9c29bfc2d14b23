#pragma once
// One quest of the quests page: its title, its rewards, its progress while under way, and once
// achieved a collect button (offered only with a session or a connection, since premium rewards go
// through the backend).

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/Quest.h"

namespace Caramora {

class QuestEntryUI : public eng::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void Update() override { RefreshDynamic(); }

    void SetInformation(const Quest& quest);
    void InitEntry(const Quest& quest) { SetInformation(quest); }
    void RefreshUI();
    void CollectPressed();
    // "<sprite=1>  soft" or, with premium, "<sprite=1>  soft   \n<sprite=0>  premium".
    static std::string RewardLine(const std::string& soft, int hard);

    // Set up in the template.
    eng::Handle<eng::ui::Text> m_title;
    eng::Handle<eng::ui::Text> m_subinfo;
    eng::Handle<eng::Object> m_statusImage;
    eng::Handle<eng::Object> m_progressBar;
    eng::Handle<eng::ui::Image> m_progressFill;
    eng::Handle<eng::ui::Text> m_progressTitle;
    eng::Handle<eng::Object> m_rewardInfo;
    eng::Handle<eng::ui::Button> m_collectButton;
    eng::Handle<eng::ui::Text> m_collectButtonText;

private:
    void RefreshStatic();
    void RefreshDynamic();
    void ShowCollect(bool online);

    bool m_ready = false;
    Quest m_quest;
    int m_collectListener = 0;
};

}  // namespace Caramora
