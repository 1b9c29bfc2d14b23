#pragma once
// The heads-up bottom bar: the upgrades, quests, leaderboard and shop buttons. The last two stay
// padlocked, and answer with a popup, until the contract level their game variables ask for. A
// player who has not chosen a display name is asked for one before the leaderboards open.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/core/IEventManager.h"

namespace Caramora {

class BottomBarController : public eng::Component {
public:
    static constexpr eng::Color kLockedBackground{0.5f, 0.5f, 0.5f, 1};

    void Start() override;
    void OnDestroy() override;

    void ContractLevelCheck(const Orlu::Events::EventArg& arg);
    void UpgradesPressed();
    void QuestsPressed();
    void LeaderboardPressed();
    void ShopPressed();

    // Asks for a new display name; a name the profanity filter leaves is sent to the backend. With
    // `answered`, a loading popup waits for the backend's answer (success or failure alike), then
    // `answered` runs.
    static void ShowChangeNamePopup(std::function<void()> answered = {});

    eng::Handle<eng::ui::Button> m_UpgradeMenuButton;
    eng::Handle<eng::ui::Button> m_QuestsMenuButton;
    eng::Handle<eng::ui::Button> m_LeaderboardMenuButton;
    eng::Handle<eng::ui::Button> m_ShopMenuButton;
    eng::Handle<eng::ui::Image> m_ShopButtonBackground;
    eng::Handle<eng::ui::Image> m_ShopButtonIcon;
    eng::Handle<eng::ui::Image> m_LeaderboardButtonBackground;
    eng::Handle<eng::ui::Image> m_LeaderboardButtonIcon;
    std::string m_LeaderboardSprite;
    std::string m_ShopSprite;
    std::string m_PadlockSprite;
    // The background tint of an unlocked button; the padlocked one is greyed.
    eng::Color m_UnlockedBackground{1, 1, 1, 1};

private:
    static bool Unlocked(const char* requirementUid);
    static void ShowNotice(const char* title, const char* body);
    static void OpenGroup(int group, int page);
    static bool PlayerChoseName();
    static void SendDisplayName(const std::string& name, std::function<void()> answered);
    void ShowLock(bool unlocked, eng::ui::Image* background, eng::ui::Image* icon, const std::string& sprite);

    int m_listeners[4] = {};
};

}  // namespace Caramora
