#include "src/ui/Menu.h"

#include "src/ui/MenuManager.h"

namespace Caramora {

// A missing manager and a missing template end in the same exception, so `manager` is known to
// exist once `found` is set.
eng::Object* MenuOpening::Instantiate(const std::type_info& type, const std::string& typeName) {
    MenuManager* manager = MenuManager::Instance();
    const MenuTemplate* found = manager ? manager->FindTemplate(type) : nullptr;
    if (!found) throw MissingReferenceException("Prefab not found for type " + typeName);
    return &eng::Runtime::Get().Instantiate(found->prefab, &manager->gameObject(), typeName);
}

void MenuOpening::Push(Menu<>& menu, std::shared_ptr<const Args> args) {
    menu.m_BaseArgs = std::move(args);
    if (MenuManager* manager = MenuManager::Instance()) manager->OpenMenu(menu);
}

void MenuOpening::Wait(Menu<>& menu, std::shared_ptr<const Args> args) {
    menu.m_BaseArgs = std::move(args);
    if (MenuManager* manager = MenuManager::Instance()) manager->Enqueue(menu);
}

void MenuOpening::DefaultBackPressed() {
    MenuManager* manager = MenuManager::Instance();
    if (BackClosesMenus() && manager->IsFullScreenMenuTop()) manager->RemoveFullScreenMenuFromStack();
}

bool MenuOpening::BackClosesMenus() {
    const MenuManager* manager = MenuManager::Instance();
    return manager && manager->TutorialFinished();
}

}  // namespace Caramora
