#pragma once
// The full-screen menu (upgrades, quests, competition, shop). Its groups and pages come later; for
// now it opens on the group named in its FullScreenMenuArgs and reports that group.

#include "src/ui/Menu.h"

namespace Caramora {

class FullScreenMenuContainer : public Menu<FullScreenMenuContainer> {
public:
    // The kind of group shown; -1 before set-up.
    int GetTypeOfCurrentGroupShowing() const { return m_currentMenuGroup; }
    int m_CurrentTabIndex = -1;

    void Setup() override;

private:
    int m_currentMenuGroup = -1;
};

}  // namespace Caramora
