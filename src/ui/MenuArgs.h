#pragma once
// What a menu is opened with. Every menu receives an Args; the kinds below add what their menus read.

#include <string>

namespace Caramora {

struct Args {
    virtual ~Args() = default;
};

struct MenuArgs : Args {
    explicit MenuArgs(int page = 0) : openMenuOnPageIndex(page) {}
    int openMenuOnPageIndex = 0;
};

// Texts already translated; an empty text hides its label (and, for a button text, the button).
struct PopupArgs : Args {
    PopupArgs(std::string h, std::string b, std::string ok, std::string cancel = {})
        : header(std::move(h)),
          body(std::move(b)),
          okButtonText(std::move(ok)),
          cancelButtonText(std::move(cancel)) {}
    std::string header;
    std::string body;
    std::string okButtonText;
    std::string cancelButtonText;
};

// The groups of the full-screen menu, by kind.
enum FullScreenMenuType : int { eUpgradesMenu = 0, eQuestsMenu = 1, eCompeteMenu = 2, eShopMenu = 3 };

// The full-screen menu's group and first page.
struct FullScreenMenuArgs : Args {
    FullScreenMenuArgs(int type = eUpgradesMenu, int page = 0)
        : m_menuType(type), m_openMenuOnPageIndex(page) {}
    int m_menuType = eUpgradesMenu;
    int m_openMenuOnPageIndex = 0;
};

}  // namespace Caramora
