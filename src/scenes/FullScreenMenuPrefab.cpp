#include "src/scenes/FullScreenMenuPrefab.h"

#include "src/scenes/MenuPrefabs.h"
#include "src/ui/FullScreenMenuContainer.h"
#include "src/ui/UiBuilder.h"

namespace Caramora {

using UB = UiBuilder;

void FullScreenMenuPrefab::Build(eng::Object& root) {
    root.AddComponent<eng::ui::RectTransform>().Stretch();
    UB::Canvas(root, MenuPrefabs::kMenuSortingOrder);
    UB::Panel(UB::Fill(root, "Background"), UiColors::kPanel);
    root.AddComponent<FullScreenMenuContainer>();
}

}  // namespace Caramora
