/*
 * Presses the bottom bar's buttons and looks at what lands on the menu stack. The fixture builds
 * the bar from bare objects inside an EconomyWorld; a click goes through the button's event, and a
 * frame later the stack holds either a full-screen menu or a popup explaining the refusal. A
 * contract level below the requirement is answered first, and a lost connection matters after
 * that. The upgrades menu also depends on the tutorial and on the remembered tab.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "src/core/Utils.h"
#include "src/hud/BottomBarController.h"
#include "src/ui/FullScreenMenuContainer.h"
#include "src/ui/GenericPopup.h"
#include "tests/economy/EconomyWorld.h"

using namespace Caramora;

namespace {

// A bottom bar on plain objects in a small running factory on its first contract, offline.
class BottomBar : public ::testing::Test {
protected:
    // The world is a member and therefore already running when this body adds the bar to its
    // scene. All handles and sprite names are set before the first frame, in which the bar can
    // start up with them and draw its locks.
    BottomBar() {
        eng::Object& root = world.Test()->Scenes().ActiveScene()->CreateObject("BottomBar");
        const auto image = [&root](const char* name) {
            return &root.CreateChild(name).AddComponent<eng::ui::Image>();
        };
        const auto button = [&root](const char* name) {
            return &root.CreateChild(name).AddComponent<eng::ui::Button>();
        };
        bar = &root.AddComponent<BottomBarController>();
        bar->m_UpgradeMenuButton = button("Upgrades");
        bar->m_QuestsMenuButton = button("Quests");
        bar->m_LeaderboardMenuButton = button("Leaderboard");
        bar->m_ShopMenuButton = button("Shop");
        bar->m_ShopButtonBackground = image("ShopBackground");
        bar->m_ShopButtonIcon = image("ShopIcon");
        bar->m_LeaderboardButtonBackground = image("LeaderboardBackground");
        bar->m_LeaderboardButtonIcon = image("LeaderboardIcon");
        bar->m_ShopSprite = "gem";
        bar->m_LeaderboardSprite = "arrow_up";
        bar->m_PadlockSprite = "lock";
        world.Frames(1);
    }
    // The frame after the click lets the requested menu or popup open before the test looks at the
    // stack.
    void Press(eng::Handle<eng::ui::Button>& button) {
        button.Get()->onClick.Invoke();
        world.Frames(1);
    }
    // The full-screen menu in the stack (a first-visit info popup may lie over it).
    const FullScreenMenuContainer* FullScreen() {
        for (const Menu<>* menu : world.Menus().Stack())
            if (const auto* container = dynamic_cast<const FullScreenMenuContainer*>(menu)) return container;
        return nullptr;
    }

    economy_tests::EconomyWorld world;
    BottomBarController* bar = nullptr;
};

}  // namespace

TEST_F(BottomBar, ShopAndLeaderboardStayPadlockedAndAnswerWithTheLockedPopup) {
    // The factory is on contract 1, so both requirements must be above 1 for the padlocks to be
    // there at all. This guards against a change in the game variables that would make the rest
    // meaningless.
    ASSERT_LT(1, world.GameVar("UID_CONTRACT_REQUIREMENT_SHOP"));
    ASSERT_LT(1, world.GameVar("UID_CONTRACT_REQUIREMENT_LEADERBOARD"));
    EXPECT_EQ(bar->m_ShopButtonIcon.Get()->sprite, "lock");
    EXPECT_EQ(bar->m_LeaderboardButtonIcon.Get()->sprite, "lock");
    EXPECT_EQ(bar->m_ShopButtonBackground.Get()->color, BottomBarController::kLockedBackground);
    EXPECT_EQ(bar->m_LeaderboardButtonBackground.Get()->color, BottomBarController::kLockedBackground);

    // The lock is told before the missing connection.
    const struct {
        // A reference to the bar's own handle, so the table presses the real buttons.
        eng::Handle<eng::ui::Button>& button;
        const char* titleKey;
    } cases[] = {{bar->m_ShopMenuButton, "POPUPS/SHOP_LOCKED/TITLE"},
                 {bar->m_LeaderboardMenuButton, "POPUPS/LEADERBOARD_LOCKED/TITLE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titleKey);
        // Clears the popup of the previous case; otherwise it could be taken for the answer to the
        // next press.
        world.Menus().DestroyAllMenus();
        world.Frames(1);
        Press(c.button);
        auto* popup = dynamic_cast<GenericPopup*>(world.Menus().GetTopMenu());
        ASSERT_NE(popup, nullptr);
        // A popup without a header text compares as an empty string and fails the check instead of
        // crashing. If the translation is absent, the key itself is expected.
        EXPECT_EQ(popup->m_HeaderText.Get() ? popup->m_HeaderText.Get()->text : std::string(),
                  Orlu::Utils::GetTranslation(c.titleKey).value_or(c.titleKey));
        EXPECT_EQ(FullScreen(), nullptr);
    }
}

TEST_F(BottomBar, UpgradesOpenOnTheFirstPageUntilTheTutorialIsOverThenOnTheRememberedOne) {
    // A remembered tab is set on purpose, so that opening on page 0 proves it is ignored during
    // the tutorial.
    world.Menus().FullScreenUpgradeTabIndex() = 2;
    world.Menus().SetTutorialFinishedQuery([] { return false; });
    Press(bar->m_UpgradeMenuButton);
    ASSERT_NE(FullScreen(), nullptr);
    EXPECT_EQ(FullScreen()->GetTypeOfCurrentGroupShowing(), eUpgradesMenu);
    EXPECT_EQ(FullScreen()->m_CurrentTabIndex, 0);

    // Closing the menu remembers the page it showed, so another page is remembered again.
    world.Menus().DestroyAllMenus();
    world.Menus().SetTutorialFinishedQuery([] { return true; });
    world.Frames(1);
    world.Menus().FullScreenUpgradeTabIndex() = 2;
    Press(bar->m_UpgradeMenuButton);
    ASSERT_NE(FullScreen(), nullptr);
    EXPECT_EQ(FullScreen()->m_CurrentTabIndex, 2);

    world.Menus().DestroyAllMenus();
    world.Frames(1);
    // The quests button shares the same full-screen container, so it is the group type that tells
    // the two menus apart.
    Press(bar->m_QuestsMenuButton);
    ASSERT_NE(FullScreen(), nullptr);
    EXPECT_EQ(FullScreen()->GetTypeOfCurrentGroupShowing(), eQuestsMenu);
}

TEST_F(BottomBar, AnUnlockedLeaderboardAnswersOfflineWithTheNoConnectionPopup) {
    const int level = static_cast<int>(world.GameVar("UID_CONTRACT_REQUIREMENT_LEADERBOARD"));
    // Levels count from 1 and the contract table from 0, hence level - 1 here and in the profile
    // call.
    const Contract& contract = *world.Data().GetCopyContractByIndex(level - 1);
    world.Profile().SetContractAndChoice(level - 1, *world.Data().GetSweetFromUID(contract.m_sweetB), true);
    // Called by hand to make the bar re-read the profile. The padlock must give way to the normal
    // icon before the press.
    bar->ContractLevelCheck({});
    EXPECT_EQ(bar->m_LeaderboardButtonIcon.Get()->sprite, "arrow_up");
    Press(bar->m_LeaderboardMenuButton);
    auto* popup = dynamic_cast<GenericPopup*>(world.Menus().GetTopMenu());
    ASSERT_NE(popup, nullptr);
    // The press is still refused, but now for the connection: with the level reached, the offline
    // check is the one that answers.
    EXPECT_EQ(popup->m_HeaderText.Get()->text,
              Orlu::Utils::GetTranslation("POPUPS/NO_CONNECTION/TITLE").value_or(""));
    EXPECT_EQ(FullScreen(), nullptr);
}
