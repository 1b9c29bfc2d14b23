#pragma once
// Every screen over the game world is a menu. Menu<> is the base the menu stack holds; Menu<T> is the
// base of each concrete menu T and opens one from its template:
//   1. the first of MenuManager's templates that makes a T (none: a MissingReferenceException
//      "Prefab not found for type T", and nothing is made);
//   2. made as a child of the manager, given its arguments, pushed on the stack (drawn in front of
//      the menu below), then set up.
// The default back key removes the full-screen menu when it is on top and the tutorial is over, so
// a popup ignores the back key, and so does the full-screen menu while a popup lies over it.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Canvas.h"
#include "src/ui/MenuArgs.h"

namespace Caramora {

// A scene reference the game needs is missing (a menu without a template).
class MissingReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T = void>
class Menu;

template <>
class Menu<void> : public eng::Component {
public:
    std::shared_ptr<const Args> m_BaseArgs;
    std::function<void()> OnSafeDestoryCallback;

    virtual void Setup() = 0;
    virtual void OnBackPressed() = 0;

    // The canvas that carries the menu's drawing order (on the menu's own object).
    eng::ui::Canvas* GetCanvas() const { return gameObject().GetComponent<eng::ui::Canvas>(); }
    std::string MenuTypeName() const { return eng::DemangledName(typeid(*this)); }
};

// Shared by every Menu<T>: the template lookup and the default back key.
class MenuOpening {
public:
    static eng::Object* Instantiate(const std::type_info& type, const std::string& typeName);
    static void Push(Menu<>& menu, std::shared_ptr<const Args> args);
    // Made but hidden, to be pushed once the menus in front of it have closed.
    static void Wait(Menu<>& menu, std::shared_ptr<const Args> args);
    static void DefaultBackPressed();
    // The back key closes menus only once the tutorial is over (it leads the player through them).
    static bool BackClosesMenus();
};

template <class T>
class Menu : public Menu<void> {
public:
    template <class A = Args>
    static T* Open(A args = {}) {
        T* menu = Make();
        MenuOpening::Push(*menu, std::make_shared<A>(std::move(args)));
        menu->Setup();
        return menu;
    }
    template <class A = Args>
    static T* OpenWaiting(A args = {}) {
        T* menu = Make();
        MenuOpening::Wait(*menu, std::make_shared<A>(std::move(args)));
        menu->Setup();
        return menu;
    }

    void OnBackPressed() override { MenuOpening::DefaultBackPressed(); }

private:
    static T* Make() {
        eng::Object* object = MenuOpening::Instantiate(typeid(T), eng::TypeName<T>());
        T* menu = object ? object->GetComponent<T>() : nullptr;
        if (!menu) throw MissingReferenceException("Prefab not found for type " + eng::TypeName<T>());
        return menu;
    }
};

}  // namespace Caramora
