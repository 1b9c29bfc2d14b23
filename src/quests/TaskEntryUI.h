#pragma once
// One row of the jobs page: a job with its rarity trim, reward, running time and a begin or collect
// button (greyed while another job runs, a bar and the time left while it runs), or a locked slot a
// later contract opens.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/persistence/MiniQuestInstance.h"

namespace Caramora {

class TaskEntryUI : public eng::Component {
public:
    static constexpr const char* kJobIconFolder = "Sprites/JobIcons/";

    void Start() override;
    void OnDestroy() override;
    void Update() override { RefreshDynamic(); }

    // The row shows the job at `boardIndex` of the jobs board.
    void SetInformation(int boardIndex);
    // The row is a locked slot that the contract of level `unlockLv` opens.
    void SetAsGhost(int unlockLv);
    void RefreshUI();
    void BeginPressed();
    void CollectPressed();
    bool IsGhost() const { return m_ghost; }

    // Set up in the template.
    eng::Handle<eng::ui::Text> m_title;
    eng::Handle<eng::ui::Text> m_subinfo;
    eng::Handle<eng::ui::Text> m_statusText;
    eng::Handle<eng::ui::Text> m_beginJobText;
    eng::Handle<eng::ui::Text> m_collectJobText;
    eng::Handle<eng::ui::Text> m_progressTitle;
    eng::Handle<eng::ui::Text> m_lockText;
    eng::Handle<eng::ui::Button> m_beginJobButton;
    eng::Handle<eng::ui::Button> m_collectJobButton;
    eng::Handle<eng::ui::Image> m_jobImage;
    eng::Handle<eng::ui::Image> m_progressFill;
    eng::Handle<eng::ui::Image> m_rewardedBoxBackground;
    std::vector<eng::Handle<eng::ui::Image>> m_trimImages;
    std::string m_rareSprite = "trim_rare";
    std::string m_epicSprite = "trim_epic";
    std::string m_legendarySprite = "trim_legendary";
    eng::Handle<eng::Object> m_disableMask;
    eng::Handle<eng::Object> m_progressBar;
    eng::Handle<eng::Object> m_timerGO;
    eng::Handle<eng::Object> m_lockMarker;
    std::vector<eng::Handle<eng::Object>> m_lockedImages;
    std::vector<eng::Handle<eng::Object>> m_stuffToHide;
    std::vector<eng::Handle<eng::Object>> m_tempDisabledObjects;

private:
    using Status = MiniQuestInstance::Status;
    const MiniQuestInstance* Job() const;
    void RefreshStatic();
    void RefreshGhost();
    void RefreshJob(const MiniQuestInstance& job);
    void ShowStatus(Status status, const MiniQuestInstance& job);
    void ShowLocked();
    void RefreshDynamic();

    int m_boardIndex = -1;
    bool m_ready = false;
    bool m_ghost = false;
    int m_unlockLv = -1;
    int m_beginListener = 0;
    int m_collectListener = 0;
};

}  // namespace Caramora
