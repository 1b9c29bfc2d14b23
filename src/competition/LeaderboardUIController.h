#pragma once
// The leaderboards page of the compete menu: the trophy and efficiency views, each the top rows and
// the rows around the player from the leaderboard manager's answers, a waiting text until they come,
// and the time to the next trophy award.

#include <memory>
#include <optional>

#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/competition/BaaSLeaderboardManager.h"
#include "src/ui/FullScreenSubMenuBase.h"

namespace Caramora {

class LeaderboardUIController : public FullScreenSubMenuBase {
public:
    // Set up in the template.
    eng::Handle<eng::ui::Button> m_trophiesButton;
    eng::Handle<eng::ui::Button> m_efficiencyButton;
    eng::Handle<eng::ui::Text> m_trophiesCaption;
    eng::Handle<eng::ui::Text> m_efficiencyCaption;
    eng::Handle<eng::Object> m_topContainer;
    eng::Handle<eng::Object> m_aroundContainer;
    eng::Handle<eng::Object> m_waitingText;
    eng::Handle<eng::ui::Text> m_bottomText;
    eng::Handle<eng::Object> m_header;
    eng::Prefab m_rowPrefab;
    float m_rowPitch = 0;  // a row's height and the gap below it

    // The player has opened the leaderboards in this run (the trophy reminder waits for it).
    static inline bool s_viewedEfficiencyLeaderboard = false;

    void BuildMenu() override;
    void CloseMenu() override;
    void Update() override;

    void TrophiesButtonClicked();
    void EfficiencyButtonClicked();
    BaaSLeaderboardManager::LeaderboardType Shown() const { return m_shown; }

private:
    void ShowView(BaaSLeaderboardManager::LeaderboardType type);
    void Answered(BaaSLeaderboardManager::LeaderboardType type, const BaaSLeaderboardManager::Entries* around,
                  const BaaSLeaderboardManager::Entries* top);
    void FillRows(eng::Object* container, const BaaSLeaderboardManager::Entries& entries,
                  BaaSLeaderboardManager::LeaderboardType type);
    void ScrollToPlayer(const BaaSLeaderboardManager::Entries& around);
    static void ClearRows(eng::Object* container);
    static void Highlight(eng::ui::Button* button, eng::ui::Text* caption, bool active);

    BaaSLeaderboardManager::LeaderboardType m_shown = BaaSLeaderboardManager::Trophy;
    int m_trophiesListener = -1;
    int m_efficiencyListener = -1;
    int m_spawned = 0;
    std::optional<float> m_pendingScroll;
    int m_scrollFrames = 0;
    bool m_aroundAnswered = false;  // for the view shown
    // Answers that arrive after the page is gone find this expired.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Caramora
