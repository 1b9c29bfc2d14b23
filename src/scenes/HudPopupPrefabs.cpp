#include "src/scenes/HudPopupPrefabs.h"

#include "src/scenes/PopupFrame.h"
#include "src/ui/SettingsPopup.h"
#include "src/ui/StatsPopup.h"

namespace Caramora {

void HudPopupPrefabs::BuildStats(eng::Object& root) {
    PopupFrame::Build<StatsPopup>(root);
}

void HudPopupPrefabs::BuildSettings(eng::Object& root) {
    PopupFrame::Build<SettingsPopup>(root);
}

}  // namespace Caramora
