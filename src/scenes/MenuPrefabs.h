#pragma once
// The menu templates: how each menu is built when it opens. Every menu has its own canvas (which
// carries its drawing order); the shared frame is PopupFrame's.

#include "engine/platform/Resources.h"

namespace Caramora {

class MenuManager;

class MenuPrefabs {
public:
    // Drawing order of the menu layer; menus opened over others count up from here.
    static constexpr int kMenuSortingOrder = 10;
    static constexpr const char* kPrefabFolder = "Prefabs/Menus/";

    // Fills the manager's eleven template fields and registers each as a prefab resource.
    static void Assign(MenuManager& manager, eng::Resources& resources);
};

}  // namespace Caramora
