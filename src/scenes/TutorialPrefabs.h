#pragma once
// The tutorial in the scenes: its manager among the boot scene's managers, and in the global scene
// the guide's panel, the pointers, and a control on every piece of the heads-up display it leads.

namespace eng {
class Object;
class Scene;
}  // namespace eng

namespace Caramora {

class MenuManager;

class TutorialPrefabs {
public:
    static constexpr int kGuideSortingOrder = 50;

    // The manager, on the profile's object after the profile, so it wakes once the save has loaded.
    static void Manager(eng::Object& profile);
    // The guide's canvas, and the controls on the display `hud`; the menus hear when it is over.
    static void Hud(eng::Scene& scene, eng::Object& hud, MenuManager& menus);
};

}  // namespace Caramora
